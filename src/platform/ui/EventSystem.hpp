#pragma once
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

class SceneObject;
class UIButton;
class UISystem;

// The interface's selected object: the button that Confirm (Enter, gamepad A)
// clicks and that the arrow keys move away from. Owned by the UISystem.
class EventSystem {
public:
    // The event system of the current engine's UISystem; null without one.
    static EventSystem* Current();

    SceneObject* selected() const { return selected_.get(); }
    void SetSelected(SceneObject* obj);

    // Once a frame, before the updates: Confirm clicks the selected button;
    // otherwise an arrow key moves the selection to the nearest button that
    // way which nothing covers, one in the same row (or column) first. With
    // no selected button in reach, a key selects a `selectFirst` button in
    // reach (only layers have those, so keys used for playing select nothing).
    void HandleKeys(UISystem& ui);

private:
    UIButton* SelectedButton(UISystem& ui) const;
    void SelectFallback(UISystem& ui);
    void Navigate(UISystem& ui, const UIButton& from, Vector2 direction);

    // Sideways distance counts this much more than distance along the key's direction.
    static constexpr float kSidewaysPenalty = 2;

    Ref<SceneObject> selected_;
};
