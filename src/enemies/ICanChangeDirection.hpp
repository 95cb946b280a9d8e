#pragma once

namespace QV {

// Enemies that trap zones can turn around.
class ICanChangeDirection {
public:
    virtual ~ICanChangeDirection() = default;
    // flip: reverse the walking direction; otherwise walk setValue (-1 left, +1 right).
    virtual void ChangeDirection(bool flip, int setValue) = 0;
};

} // namespace QV
