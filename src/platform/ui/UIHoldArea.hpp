#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/IUIPointerHandler.hpp"

class SceneObject;

// An invisible touch area that reports press and release, for controls held
// down (the HUD's movement buttons). Each pointer is tracked by its id: the
// area is pressed while at least one pointer holds it, and a finger that
// slides off lets go. On press it sends `message` with "true" to `target`,
// on release with "false":
//     { "type": "UIHoldArea", "target": "@hud", "message": "InputLeft" }
class UIHoldArea final : public Component, public IUIPointerHandler {
    SNW_COMPONENT(UIHoldArea)
public:
    Ref<SceneObject> target;
    std::string message;
    Event<> onPress;
    Event<> onRelease;

    void Fields(FieldVisitor& v) override;

    bool IsPressed() const { return !pointers_.empty(); }
    int PointerCount() const { return static_cast<int>(pointers_.size()); }

    // Hidden or disabled while held: released, so no control sticks.
    void OnDisable() override;

    // Every finger down on it holds it; it lets go when the last one leaves.
    void OnPointerDown(const UIPointerEvent& e) override;
    void OnPointerUp(const UIPointerEvent& e) override;
    void OnPointerCancel(const UIPointerEvent& e) override;
    void OnPointerMove(const UIPointerEvent& e) override;

private:
    void LetGo(int pointerId);
    void Report(bool pressed);

    std::vector<int> pointers_;
};
