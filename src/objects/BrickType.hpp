#pragma once
#include <cstdint>

namespace QV {

// Only a dynamic brick kills what it falls on.
enum class BrickType : int32_t {
    staticBrick = 0,
    dynamicBrick = 1,
};

} // namespace QV
