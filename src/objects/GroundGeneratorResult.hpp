/*
 * Remembers the last ground size and reports a change when there was none yet or when the width or
 * height differs, so equal parameters need no new layout.
 */
#pragma once
#include <optional>

#include "objects/GroundGeneratorInfo.hpp"
#include "objects/Regenerator.hpp"

namespace QV {

// The last laid-out ground size.
class GroundGeneratorResult final : public Regenerator<GroundGeneratorInfo> {
public:
    std::optional<GroundGeneratorInfo> Result;

    bool UpdateResult(const GroundGeneratorInfo& info) override
    {
        if (Result && Result->width == info.width && Result->height == info.height) return false;
        Result = info.Clone();
        return true;
    }
};

} // namespace QV
