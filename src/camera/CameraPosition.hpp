#pragma once

namespace QV {

// Where the followed target sits on the screen.
enum class CameraPosition : int {
    Centered = 0,
    Left = 1,
    Right = 2,
};

} // namespace QV
