#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class Collider;
class SceneObject;

namespace QV {

using EntityList = std::vector<Ref<SceneObject>>;
using StringList = std::vector<std::string>;

// Base of every script a TriggerController runs. The zone creates the script
// on a fresh object and fills in the four fields before its first frame, so a
// script does its work in Start().
class TriggeredScript : public Behaviour {
public:
    // The object that fired the zone (the zone itself for a pull from code).
    Ref<SceneObject> triggeringEntity;
    // The zone's own lists, shared so a later ArmZones is seen here too.
    std::shared_ptr<EntityList> entities;
    std::shared_ptr<StringList> argumentNames;
    std::shared_ptr<StringList> argumentValues;

    void Fields(FieldVisitor& v) override;

    // Whether a second pull of the same zone may run this script again.
    virtual bool CanRunMultipleTimes() const { return false; }
    // The zone was left; `collider` is always null from the zone.
    virtual void OnExitTriggerZone([[maybe_unused]] Collider* collider) {}
};

} // namespace QV
