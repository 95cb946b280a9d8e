#pragma once
#include <string>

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
        GamepadRemoved,
        ControlDown // a control pressed while the key bindings listen for one
    };

    Type type = Type::Quit;
    Key key = Key::None;    // KeyDown, KeyUp
    int pointerId = 0;      // mouse 0, touch fingers 1..n
    Vector2 position;       // logical pixels, origin top-left, inside the logical screen
    std::string control;    // ControlDown: the scancode or button name
    bool gamepad = false;   // ControlDown: from a gamepad; key events: pressed on a gamepad
};
