/*
 * Hides and later shows a list of objects, skipping empty entries both times. Scheduling sits
 * apart from Run so that a subclass can put its own condition before it.
 */
#include "triggers/EnableObjects.hpp"

#include "platform/core/SceneObject.hpp"

namespace QV {

void EnableObjects::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("entities", entities);
    v("dt", dt);
}

void EnableObjects::OnCreate()
{
    AmbitTriggerController::OnCreate();
    for (auto& entry : entities)
        if (entry) entry->SetActive(false);
}

void EnableObjects::Run() { ScheduleEnable(); }

void EnableObjects::ScheduleEnable()
{
    Invoke("DoEnable", dt, [this] { DoEnable(); });
}

void EnableObjects::DoEnable()
{
    for (auto& entry : entities)
        if (entry) entry->SetActive(true);
}

} // namespace QV
