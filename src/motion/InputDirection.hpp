/*
 * Four directions of input with fixed integer values, 0 to 3.
 */
#pragma once

namespace QV {

enum class InputDirection : int {
    UP = 0,
    DOWN = 1,
    LEFT = 2,
    RIGHT = 3,
};

} // namespace QV
