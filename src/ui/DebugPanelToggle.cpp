/*
 * Each panel is flipped by its own state, so panels that differ swap over rather than fall in
 * line.
 */
#include "ui/DebugPanelToggle.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"

namespace Snarewood {

void DebugPanelToggle::Fields(FieldVisitor& v) { v("panels", panels); }

void DebugPanelToggle::Update()
{
    if (!Input::GetKeyDown(Key::Debug)) return;
    for (const Ref<SceneObject>& panel : panels)
        if (SceneObject* p = panel.get()) p->SetActive(!p->activeSelf());
}

} // namespace Snarewood
