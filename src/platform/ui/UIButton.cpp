/*
 * Turns pointer events into clicks. OnPointerDown records one pointer's id, moves of that pointer
 * switch the pressed picture, and its release ends the press and clicks if still inside.
 * Cancelling or disabling ends the press without a click.
 */
#include "platform/ui/UIButton.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIMessage.hpp"

void UIButton::Fields(FieldVisitor& v)
{
    v("interactable", interactable);
    v("target", target);
    v("message", message);
    v("argument", argument);
    v("pressedSprite", pressedSprite);
    v("selectFirst", selectFirst);
    v("navLeft", navLeft);
    v("navRight", navRight);
    v("navUp", navUp);
    v("navDown", navDown);
}

void UIButton::Click()
{
    if (!CanClick()) return;
    onClick.Raise();
    UIMessage::Send(target, message, argument, gameObject());
}

void UIButton::OnEnable()
{
    if (!selectFirst) return;
    if (EventSystem* es = EventSystem::Current()) es->SetSelected(&gameObject());
}

void UIButton::OnDisable() { EndPress(); }

void UIButton::OnPointerDown(const UIPointerEvent& e)
{
    // While one pointer holds the button, a second one is ignored and its release cannot click.
    if (!CanClick() || IsPressed()) return;
    pressPointer_ = e.pointerId;
    ShowPressed(true);
}

void UIButton::OnPointerMove(const UIPointerEvent& e)
{
    if (e.pointerId == pressPointer_) ShowPressed(e.inside);
}

void UIButton::OnPointerUp(const UIPointerEvent& e)
{
    if (e.pointerId != pressPointer_) return;
    // The press ends before the click, so handlers find the button released. Click() tests
    // CanClick() again, so a button made non-interactable while held does nothing.
    EndPress();
    if (e.inside) Click();
}

void UIButton::OnPointerCancel(const UIPointerEvent& e)
{
    if (e.pointerId == pressPointer_) EndPress();
}

void UIButton::EndPress()
{
    pressPointer_ = kNoPointer;
    ShowPressed(false);
}

void UIButton::ShowPressed(bool pressed)
{
    // Without the first test, a repeated call with true would save pressedSprite as the normal
    // sprite.
    if (pressed == showingPressed_ || !pressedSprite) return;
    UIImage* image = gameObject().GetComponent<UIImage>();
    if (!image) return;
    showingPressed_ = pressed;
    if (pressed) {
        normalSprite_ = image->sprite;
        image->sprite = pressedSprite;
    } else {
        image->sprite = normalSprite_;
    }
}
