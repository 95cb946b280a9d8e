#pragma once
#include <string>

#include "platform/core/AssetHandle.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/IUIPointerHandler.hpp"

class SceneObject;

// A button: clicked by a press and release over it, or by Confirm (Enter,
// gamepad A) while it is the selected object. A click raises `onClick`, then
// sends `message` with `argument` to the receivers on `target` — so the scene
// decides which button calls which operation:
//     { "type": "UIButton", "target": "@hud", "message": "RestartBtnPressed", "argument": "true" }
// While held, the UIImage on the same object shows `pressedSprite`.
class UIButton final : public Component, public IUIPointerHandler {
    SNW_COMPONENT(UIButton)
public:
    bool interactable = true;
    Ref<SceneObject> target;
    std::string message;
    std::string argument;
    AssetHandle<Sprite> pressedSprite;
    bool selectFirst = false; // becomes the selected object each time it is shown
    // Where an arrow key goes from here, when the nearest button that way is
    // not what a player expects; a target out of reach falls back to the nearest.
    Ref<SceneObject> navLeft;
    Ref<SceneObject> navRight;
    Ref<SceneObject> navUp;
    Ref<SceneObject> navDown;
    Event<> onClick;

    void Fields(FieldVisitor& v) override;

    void Click();
    bool IsPressed() const { return pressPointer_ != kNoPointer; }
    bool CanClick() const { return interactable && isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(const UIPointerEvent& e) override;
    void OnPointerMove(const UIPointerEvent& e) override;
    void OnPointerUp(const UIPointerEvent& e) override;
    void OnPointerCancel(const UIPointerEvent& e) override;

private:
    static constexpr int kNoPointer = -1;
    void ShowPressed(bool pressed);
    void EndPress();

    int pressPointer_ = kNoPointer;
    bool showingPressed_ = false;
    AssetHandle<Sprite> normalSprite_;
};
