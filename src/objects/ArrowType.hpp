#pragma once
#include <cstdint>

namespace QV {

// Whether an arrow pick-up lies still or runs off under gravity.
enum class ArrowType : std::int32_t {
    Static = 0,
    Dynamic = 1,
};

} // namespace QV
