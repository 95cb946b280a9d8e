#pragma once

namespace QV {

// The size of a laid-out stretch of ground tiles, a plain copyable value.
struct GroundGeneratorInfo {
    float width = 0;  // units
    float height = 0; // units

    // True when `other` exists and both numbers are equal.
    bool Equals(const GroundGeneratorInfo* other) const
    {
        return other && other->width == width && other->height == height;
    }
    GroundGeneratorInfo Clone() const { return *this; }
};

} // namespace QV
