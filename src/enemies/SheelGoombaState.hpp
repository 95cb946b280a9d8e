#pragma once
#include <cstdint>

namespace QV {

// Whether the shell enemy walks or has rolled up; it never unrolls.
enum class SheelGoombaState : std::int32_t {
    OutOfShell = 0,
    InShell = 1,
};

} // namespace QV
