/*
 * Flips each panel's visibility on the debug key and moves the panels while the options screen is
 * open. `shifted_` remembers where they are, so each opening or closing moves them once.
 */
#include "ui/DebugPanelToggle.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"

#include "platform/ui/UIRect.hpp"
#include "ui/OptionsScreen.hpp"

namespace Snarewood {

void DebugPanelToggle::Fields(FieldVisitor& v)
{
    v("panels", panels);
    v("optionsShift", optionsShift);
}

void DebugPanelToggle::Update()
{
    if (QV::OptionsScreen::IsOpen() != shifted_) {
        shifted_ = !shifted_;
        // The move is relative, so closing adds the negated offset. Changing `optionsShift` while
        // the panels are shifted would keep them from returning to their old place.
        Shift(shifted_ ? optionsShift : Vector2{-optionsShift.x, -optionsShift.y});
    }
    if (!Input::GetKeyDown(Key::Debug)) return;
    for (const Ref<SceneObject>& panel : panels)
        if (SceneObject* p = panel.get()) p->SetActive(!p->activeSelf());
}

void DebugPanelToggle::Shift(Vector2 by)
{
    for (const Ref<SceneObject>& panel : panels)
        if (SceneObject* p = panel.get())
            if (UIRect* r = p->GetComponent<UIRect>()) r->position = {r->position.x + by.x, r->position.y + by.y};
}

} // namespace Snarewood
