#pragma once
#include <memory>
#include <string>
#include <vector>

#include "import/IDeserializable.hpp"
#include "motion/CollisionType.hpp"
#include "platform/core/Behaviour.hpp"
#include "triggers/TriggerEntryFilter.hpp"
#include "triggers/TriggeredScript.hpp"

namespace QV {

// A zone that, when an object of `collisionType` enters it, runs the script
// class named by `script` on a fresh object, handing it the zone's lists and
// the object that fired it. Its object carries a trigger BoxCollider.
class TriggerController final : public Behaviour, public IDeserializable {
    SNW_COMPONENT(TriggerController)
public:
    std::string idString; // level objects arm themselves into zones by this id
    std::string script;   // full type name, e.g. "QV.MakeBricksFallNoBreak"
    ::CollisionType collisionType = ::CollisionType::Player;
    std::shared_ptr<StringList> argumentNames = std::make_shared<StringList>();
    std::shared_ptr<StringList> argumentValues = std::make_shared<StringList>();
    std::shared_ptr<EntityList> entities = std::make_shared<EntityList>();
    bool canCollideFromRight = true;
    bool canCollideFromLeft = true;
    bool canCollideFromTop = true;
    bool canCollideFromBottom = true;
    std::vector<Ref<TriggeredScript>> triggeredScripts; // made since the zone was last left
    bool pulled = false;                                // a pull has run a script

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;

    // After a physics step: runs the entry filter, then pulls.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerLeave(Collider& other) override;

    void Pull(SceneObject& triggeringEntity);
    void Pull() { Pull(gameObject()); }
    // Tells every script made since the last exit, then forgets them.
    void OnExitTriggerZone(Collider* collider);

    // Appends `entity` to every zone of the current scene whose idString is
    // `triggerId`; an empty id arms nothing. The work of ICanArmTriggers.
    static void ArmZones(const std::string& triggerId, SceneObject& entity);

private:
    TriggerEntryFilter::Sides Sides() const;
};

} // namespace QV
