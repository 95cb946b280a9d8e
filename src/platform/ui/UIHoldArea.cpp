/*
 * Keeps the ids of the pointers holding the area and reports only the change between none and
 * some. With two fingers down, lifting the first sends nothing and lifting the second sends
 * "false".
 */
#include "platform/ui/UIHoldArea.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/ui/UIMessage.hpp"

void UIHoldArea::Fields(FieldVisitor& v)
{
    v("target", target);
    v("message", message);
}

void UIHoldArea::OnDisable()
{
    if (!IsPressed()) return;
    // Cleared before the report, so listeners see IsPressed() as false and a late release of the
    // same pointer finds nothing to let go.
    pointers_.clear();
    Report(false);
}

void UIHoldArea::OnPointerDown(const UIPointerEvent& e)
{
    if (std::find(pointers_.begin(), pointers_.end(), e.pointerId) != pointers_.end()) return;
    pointers_.push_back(e.pointerId);
    if (pointers_.size() == 1) Report(true);
}

void UIHoldArea::OnPointerMove(const UIPointerEvent& e)
{
    if (!e.inside) LetGo(e.pointerId);
}

void UIHoldArea::OnPointerUp(const UIPointerEvent& e) { LetGo(e.pointerId); }
void UIHoldArea::OnPointerCancel(const UIPointerEvent& e) { LetGo(e.pointerId); }

void UIHoldArea::LetGo(int pointerId)
{
    auto it = std::find(pointers_.begin(), pointers_.end(), pointerId);
    // A pointer that slid off earlier still sends its release here; ignoring it prevents a second
    // "false".
    if (it == pointers_.end()) return;
    pointers_.erase(it);
    if (pointers_.empty()) Report(false);
}

void UIHoldArea::Report(bool pressed)
{
    (pressed ? onPress : onRelease).Raise();
    UIMessage::Send(target, message, pressed ? "true" : "false", gameObject());
}
