/*
 * Moves `content` with the pointer during a drag and by its remaining velocity afterwards.
 * BeginDrag() must come first: it records the start position that Drag() measures from, and
 * EndDrag() leaves the velocity for Update() to use up. Both ways of moving finish with
 * KeepInside(), which limits the content to the view.
 */
#include "platform/ui/UIScrollView.hpp"

#include <cmath>

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/IUIDragHandler.hpp"
#include "platform/ui/UIRect.hpp"

void UIScrollView::Fields(FieldVisitor& v)
{
    v("content", content);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("clipContent", clipContent);
}

Vector2 UIScrollView::AllowedAxes(Vector2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }

template <class Fn>
void UIScrollView::NotifyHandlers(Fn fn, const UIPointerEvent& e)
{
    // Collected as Refs first, because a handler may add or remove components; one that is gone or
    // disabled by its turn is skipped.
    std::vector<Ref<Component>> listeners;
    for (auto& c : gameObject().components())
        if (dynamic_cast<IUIDragHandler*>(c.get())) listeners.emplace_back(c.get());
    for (auto& l : listeners)
        if (Component* c = l.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<IUIDragHandler*>(c), e);
}

void UIScrollView::OnPointerDown([[maybe_unused]] const UIPointerEvent& e) { StopMovement(); }

void UIScrollView::BeginDrag(const UIPointerEvent& e)
{
    if (!content) return;
    dragging_ = true;
    StopMovement();
    contentStart_ = content->position;
    NotifyHandlers([](IUIDragHandler& h, const UIPointerEvent& ev) { h.OnBeginDrag(ev); }, e);
}

void UIScrollView::Drag(const UIPointerEvent& e)
{
    if (!dragging_ || !content) return;
    Vector2 before = content->position;
    content->position = contentStart_ + AllowedAxes(e.position - e.pressPosition);
    // Shifting the start by the push makes a reversal act at once. If the start is 0, the limit 0
    // and the pointer at +30, the push is -30 and so is the new start; moving back to +20 then
    // puts the content at -10.
    contentStart_ += KeepInside();
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        Vector2 now = (content->position - before) / dt;
        // The velocity follows the measured speed gradually, and the cap at 1 keeps a long frame
        // from overshooting it.
        float follow = std::fmin(kVelocityFollow * dt, 1.f);
        velocity = velocity + (now - velocity) * follow;
    }
    NotifyHandlers([](IUIDragHandler& h, const UIPointerEvent& ev) { h.OnDrag(ev); }, e);
}

void UIScrollView::EndDrag(const UIPointerEvent& e)
{
    if (!dragging_) return;
    dragging_ = false;
    if (!inertia) StopMovement();
    NotifyHandlers([](IUIDragHandler& h, const UIPointerEvent& ev) { h.OnEndDrag(ev); }, e);
}

void UIScrollView::Update()
{
    if (dragging_ || !content || !inertia) return;
    float dt = Time::unscaledDeltaTime();
    if (velocity.SqrLength() == 0 || dt <= 0) return;
    content->position += AllowedAxes(velocity) * dt;
    // The rate is the share of velocity kept after one second, whatever the frame rate: 0.25 over
    // half a second keeps half.
    velocity *= std::pow(decelerationRate, dt);
    Vector2 pushed = KeepInside();
    // Hitting an edge stops only that axis, so the other can go on coasting.
    if (pushed.x != 0) velocity.x = 0;
    if (pushed.y != 0) velocity.y = 0;
    if (velocity.Length() < kStopSpeed) StopMovement();
}

Vector2 UIScrollView::KeepInside()
{
    ScreenRect view = UIRect::AreaOf(gameObject());
    ScreenRect box = content->screenRect();
    auto axis = [](float lo, float len, float viewLo, float viewLen) {
        // Larger than the view: no gap at either edge. Smaller: stay inside.
        float minLo = len >= viewLen ? viewLo + viewLen - len : viewLo;
        // With a view from 0 to 100, content 300 long may start between -200 and 0, and content 40
        // long between 0 and 60.
        float maxLo = len >= viewLen ? viewLo : viewLo + viewLen - len;
        return lo < minLo ? minLo - lo : (lo > maxLo ? maxLo - lo : 0.f);
    };
    Vector2 push{axis(box.x, box.w, view.x, view.w), axis(box.y, box.h, view.y, view.h)};
    // A locked axis is not corrected, even when the content lies outside the view there.
    push = AllowedAxes(push);
    content->position += push;
    return push;
}
