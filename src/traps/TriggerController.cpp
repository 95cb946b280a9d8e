/*
 * Turns an entry into the zone into a running script. OnTriggerEnter filters by kind and side,
 * Pull creates the script on an object of its own and hands it the zone's data, and the scripts
 * are kept in `triggeredScripts` until something of the right kind leaves.
 */
#include "traps/TriggerController.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "traps/TriggerScriptRegistry.hpp"

namespace QV {

void TriggerController::Fields(FieldVisitor& v)
{
    v("idString", idString);
    v("script", script);
    v("collisionType", collisionType);
    v("argumentNames", *argumentNames);
    v("argumentValues", *argumentValues);
    v("entities", *entities);
    v("canCollideFromRight", canCollideFromRight);
    v("canCollideFromLeft", canCollideFromLeft);
    v("canCollideFromTop", canCollideFromTop);
    v("canCollideFromBottom", canCollideFromBottom);
    v("triggeredScripts", triggeredScripts);
    v("pulled", pulled);
}

TriggerEntryFilter::Sides TriggerController::Sides() const
{
    return {canCollideFromRight, canCollideFromLeft, canCollideFromTop, canCollideFromBottom};
}

void TriggerController::OnTriggerEnter(Collider& other)
{
    Log::Info("On trigger enter.");
    SceneObject& entering = other.gameObject();
    if (TriggerEntryFilter::Passes(gameObject(), entering, collisionType, Sides())) Pull(entering);
}

// Leaving is matched by kind only; the side does not matter.
void TriggerController::OnTriggerLeave(Collider& other)
{
    if (TriggerEntryFilter::KindOf(other.gameObject()) == collisionType) OnExitTriggerZone(nullptr);
}

void TriggerController::Pull(SceneObject& triggeringEntity)
{
    std::unique_ptr<TriggeredScript> made = TriggerScriptRegistry::Create(script);
    if (!made) {
        Log::Error("Trigger zone '" + gameObject().name + "': no script class is registered as '" + script + "'");
        return;
    }
    SceneObject& holder = engine().CreateObject(script);
    // Taken before the move, because `made` is empty afterwards.
    TriggeredScript& run = *made;
    holder.AddComponent(std::move(made));
    // Only an instance can say whether it may repeat, so it is created first and thrown away if
    // the zone has already fired.
    if (!run.CanRunMultipleTimes() && pulled) {
        holder.SetActive(false);
        engine().Destroy(holder);
        return;
    }
    // The script shares the zone's lists. MakeBricksFallNoBreak reads them in Start, so they must
    // be set before Start runs.
    run.entities = entities;
    run.argumentNames = argumentNames;
    run.argumentValues = argumentValues;
    run.triggeringEntity = &triggeringEntity;
    triggeredScripts.emplace_back(&run);
    pulled = true;
}

void TriggerController::OnExitTriggerZone([[maybe_unused]] Collider* collider)
{
    for (auto& s : triggeredScripts)
        if (s) s->OnExitTriggerZone(nullptr);
    // `pulled` is not reset here, so a script that runs once stays spent after the exit.
    triggeredScripts.clear();
}

void TriggerController::ArmZones(const std::string& triggerId, SceneObject& entity)
{
    // Without this an empty id would match every zone whose idString is empty.
    if (triggerId.empty()) return;
    for (TriggerController* zone : entity.engine().FindObjectsOfType<TriggerController>())
        if (zone->idString == triggerId) zone->entities->emplace_back(&entity);
}

} // namespace QV
