/*
 * Makes a list of bricks fall when the zone fires, unless a watched object is still present.
 */
#include "traps/MakeBricksFall.hpp"

#include "objects/BrickController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void MakeBricksFall::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("entities", entities);
    v("checkFor", checkFor);
    v("check", check);
}

void MakeBricksFall::Start()
{
    // Without a watched object `check` keeps its loaded value, but Run needs both, so nothing is
    // held back.
    if (checkFor) check = true;
}

void MakeBricksFall::Run()
{
    Log::Info("Trigger: MakeBricksFall");
    if (check && checkFor) return;
    for (auto& entry : entities)
        if (entry)
            if (auto* brick = entry->GetComponent<BrickController>()) brick->MakeFall();
}

} // namespace QV
