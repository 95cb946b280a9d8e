#pragma once
#include "platform/ui/UIPointerEvent.hpp"

// An element that takes pointer presses: buttons, hold areas, scroll views.
// A press goes to the first handler on the top-most element under the pointer
// or on one of its parents; that handler then gets every later event of the
// same pointer. Called by the UISystem at the start of the frame, before any
// Update.
class IUIPointerHandler {
public:
    virtual ~IUIPointerHandler() = default;
    virtual void OnPointerDown([[maybe_unused]] const UIPointerEvent& e) {}
    // The pointer moved; `e.inside` says whether it is still over this element.
    virtual void OnPointerMove([[maybe_unused]] const UIPointerEvent& e) {}
    virtual void OnPointerUp([[maybe_unused]] const UIPointerEvent& e) {}
    // The press ended without a release here: a drag took it over, the window
    // lost focus or the scene went away.
    virtual void OnPointerCancel([[maybe_unused]] const UIPointerEvent& e) {}
};
