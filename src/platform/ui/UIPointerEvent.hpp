#pragma once
#include "platform/core/Vector2.hpp"

// One pointer (the mouse, or one finger) as the interface hands it to an element.
struct UIPointerEvent {
    int pointerId = 0;      // mouse 0, touches 1..n
    Vector2 position;       // logical pixels, origin top-left
    Vector2 pressPosition;  // where this pointer went down
    Vector2 delta;          // pixels moved since the last event of this pointer
    bool inside = false;    // the pointer is over the element that got its press
};
