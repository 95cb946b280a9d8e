#pragma once

// The game's keys. Keyboard keys and gamepad buttons both map onto these, so
// game code never asks which device a press came from.
enum class Key : int {
    None = 0,
    Left,    // arrow left, A, d-pad left, left stick
    Right,   // arrow right, D, d-pad right, left stick
    Up,      // arrow up, W, Space, gamepad A: jump
    Down,    // arrow down, S, d-pad down: enter pipes
    Shoot,   // X, left Ctrl, gamepad X: fire an arrow
    Pause,   // Escape, P, gamepad Start
    Confirm, // Enter, gamepad A in menus
    Back,    // Backspace, gamepad B in menus
    Debug,      // F3: the debug panel with the frame rate
    Screenshot, // F12: a screenshot into the data folder
    Count
};
