#pragma once
#include <memory>
#include <string>

#include "objects/GroundGeneratorInfo.hpp"
#include "objects/GroundGeneratorResult.hpp"

namespace QV {

// The parameters of laying out ground tiles while a level is built, and the
// last result. Nothing runs it while a level is played.
struct GroundGenerator {
    std::string tile; // tile template
    int tileset = 1;
    GroundGeneratorInfo info;
    std::unique_ptr<GroundGeneratorResult> lastResult;
};

} // namespace QV
