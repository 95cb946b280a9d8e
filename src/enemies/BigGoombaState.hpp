/*
 * Tells the beetle with its helmet (Normal) from the one without.
 */
#pragma once
#include <cstdint>

namespace QV {

enum class BigGoombaState : std::int32_t { Normal = 0, InShell = 1 };

} // namespace QV
