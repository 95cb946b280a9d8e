#pragma once
#include "platform/ui/UIPointerEvent.hpp"

// Drag notifications of a UIScrollView, delivered to the behaviours on the
// scroll view's own object (a pager listens here). Called after the scroll
// view has moved its content for the event.
class IUIDragHandler {
public:
    virtual ~IUIDragHandler() = default;
    virtual void OnBeginDrag([[maybe_unused]] const UIPointerEvent& e) {}
    virtual void OnDrag([[maybe_unused]] const UIPointerEvent& e) {}
    virtual void OnEndDrag([[maybe_unused]] const UIPointerEvent& e) {}
};
