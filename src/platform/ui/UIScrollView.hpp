#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/ui/IUIPointerHandler.hpp"

class UIRect;

// A view whose `content` (a child UIRect) is dragged by a pointer along the
// allowed axes and glides on when let go. The content stays covering the
// view (or inside it, when smaller). Children are drawn and hit only inside
// the view when `clipContent` is set. A drag starts when a pointer pressed on
// the view, or on a button inside it, moves more than kDragThreshold pixels;
// that cancels the button's press. Behaviours on the same object that
// implement IUIDragHandler get begin, drag and end notifications.
// Runs on real time, so it works while the game clock is stopped.
class UIScrollView final : public Behaviour, public IUIPointerHandler {
    SNW_COMPONENT(UIScrollView)
public:
    Ref<UIRect> content;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the glide speed left after one second
    bool clipContent = true;
    Vector2 velocity;                // pixels per second of the content

    void Fields(FieldVisitor& v) override;

    void Update() override;
    bool IsDragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }

    // From the UISystem.
    void OnPointerDown(const UIPointerEvent& e) override;
    void BeginDrag(const UIPointerEvent& e);
    void Drag(const UIPointerEvent& e);
    void EndDrag(const UIPointerEvent& e);

    static constexpr float kDragThreshold = 5;     // pixels a press moves before it is a drag
    static constexpr float kStopSpeed = 1;         // pixels per second: a glide this slow ends
    static constexpr float kVelocityFollow = 10;   // per second: how fast the drag speed estimate follows

private:
    Vector2 AllowedAxes(Vector2 v) const;
    // Moves the content so it covers the view; returns how far it moved.
    Vector2 KeepInside();
    template <class Fn>
    void NotifyHandlers(Fn fn, const UIPointerEvent& e);

    bool dragging_ = false;
    Vector2 contentStart_;
};
