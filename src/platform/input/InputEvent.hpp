#pragma once
#include <string>

#include "platform/core/Vector2.hpp"
#include "platform/input/Key.hpp"

// Where a player's input came from; the HUD shows its touch buttons only
// while the player uses touch or the mouse.
enum class InputDevice { Keyboard, Gamepad, Touch };

// One input happening, from the window, a gamepad or a replay script.
struct InputEvent {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, FocusLost, GamepadRemoved, ControlDown };
    Type type = Type::KeyDown;
    Key key = Key::None;
    int pointerId = 0;     // mouse 0, touches 1..n
    Vector2 position;      // logical pixels, origin top-left
    InputDevice device = InputDevice::Keyboard;
    // ControlDown: the physical control pressed while the bindings listen
    // (a scancode or button name, see KeyBindings); device Keyboard or Gamepad.
    std::string control;
};
