/*
 * Turns entry into a zone into a running script. An entry that passes TriggerEntryFilter leads to
 * Pull, which builds the script by name on a new object, shares the zone's three lists with it and
 * remembers it. Leaving the zone notifies the remembered scripts and forgets them. Deserialize
 * fills a zone from a level record, and ArmZones adds objects to the entity lists by id.
 */
#include "triggers/TriggerController.hpp"

#include "import/Record.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "triggers/TriggerScriptRegistry.hpp"

#include "platform/physics/BoxCollider.hpp"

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

void TriggerController::OnTriggerLeave(Collider& other)
{
    // Leaving tests the kind only, not the side flags, so it need not be the object that pulled
    // the zone.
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
    TriggeredScript& run = *made;
    holder.AddComponent(std::move(made));
    // Only an existing script can say whether it repeats, so a refused pull builds the holder and
    // then destroys it. Leaving the zone does not clear `pulled`, so coming back does not rerun a
    // one-time script.
    if (!run.CanRunMultipleTimes() && pulled) {
        holder.SetActive(false);
        engine().Destroy(holder);
        return;
    }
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
    triggeredScripts.clear();
}

void TriggerController::ArmZones(const std::string& triggerId, SceneObject& entity)
{
    if (triggerId.empty()) return;
    for (TriggerController* zone : entity.engine().FindObjectsOfType<TriggerController>())
        if (zone->idString == triggerId) zone->entities->emplace_back(&entity);
}

namespace {
// The argument maps of a zone's record, read in this order.
constexpr size_t kArgumentElements[] = {5, 8, 11, 12};
} // namespace

bool TriggerController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    Vector2 corner, size;
    if (!r.Float(2, 1, corner.x) || !r.Float(2, 2, corner.y) || !r.Float(3, 1, size.x) || !r.Float(3, 2, size.y))
        return false;
    if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetSize({Record::ToUnits(size.x), Record::ToUnits(size.y)});
    // The record holds a corner and a size but the transform needs the middle: corner x 32 with
    // width 64 gives 64, which is then converted to units.
    transform().SetPosition(
        Vector3(Record::ToUnits(corner.x + size.x / 2), Record::ToUnits(corner.y + size.y / 2), 0));
    if (!r.Text(4, 1, idString)) return false;
    for (size_t element : kArgumentElements) {
        // Element 5 is required and the later maps are optional. The indexes rise, so the first
        // one past the record's end stops the loop: a record of 9 elements supplies maps 5 and 8.
        if (element != 5 && r.size() <= element) break;
        const SerializedData* arguments = nullptr;
        if (!r.Map(element, arguments)) return false;
        for (const auto& [name, value] : arguments->items()) {
            // Names and values are pushed in pairs, so equal indexes in the two lists belong
            // together. An unnamed entry is left out of both.
            if (name.empty()) continue;
            argumentNames->push_back(name);
            argumentValues->push_back(Record::AsText(value));
        }
    }
    std::string scriptName;
    if (!r.Text(6, 1, scriptName)) return false;
    // An unregistered name does not fail the load; Pull logs it when the zone fires.
    script = TriggerScriptRegistry::FullNameOf(scriptName);
    int kind = static_cast<int>(collisionType);
    if (!r.Int(7, 1, kind)) return false;
    collisionType = static_cast<::CollisionType>(kind);
    return true;
}

} // namespace QV
