#pragma once
#include "platform/core/Vector2.hpp"
#include "platform/input/Key.hpp"

// One thing that happened at the window, already in game terms.
struct PlatformEvent {
    enum class Type {
        Quit,
        KeyDown,
        KeyUp,
        PointerDown,
        PointerUp,
        PointerMove,
        FocusLost,
        FocusGained,
        GamepadAdded,
        GamepadRemoved
    };

    Type type = Type::Quit;
    Key key = Key::None;    // KeyDown, KeyUp
    int pointerId = 0;      // mouse 0, touch fingers 1..n
    Vector2 position;       // logical pixels, origin top-left, inside the logical screen
};
