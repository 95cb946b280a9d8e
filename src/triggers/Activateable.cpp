/*
 * Queues the activation at a pull and looks the targets up when the delay ends; an entry that is
 * empty or has no IActivateable by then is skipped.
 */
#include "triggers/Activateable.hpp"

#include "platform/core/SceneObject.hpp"
#include "triggers/IActivateable.hpp"

namespace QV {

void Activateable::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("activateables", activateables);
    v("dt", dt);
}

void Activateable::Run()
{
    Invoke("DoEnable", dt, [this] { DoEnable(); });
}

void Activateable::DoEnable()
{
    for (auto& entry : activateables)
        if (entry)
            if (auto* target = entry->GetComponent<IActivateable>()) target->Activate();
}

} // namespace QV
