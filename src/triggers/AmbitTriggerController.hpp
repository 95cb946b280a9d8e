#pragma once
#include "motion/CollisionType.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "triggers/TriggerEntryFilter.hpp"

namespace QV {

// Base of the zones whose action is their own Run(). `pullCount` limits the
// runs: N runs N times and the pull after that removes the zone; a negative
// count never runs out. Its object carries a trigger BoxCollider, except for
// zones of kind None, which only code pulls.
class AmbitTriggerController : public Behaviour {
public:
    ::CollisionType collisionType = ::CollisionType::Player;
    bool canCollideFromRight = true;
    bool canCollideFromLeft = true;
    bool canCollideFromTop = true;
    bool canCollideFromBottom = true;
    int pullCount = -1;               // runs left; negative: unlimited
    Ref<SceneObject> collidingEntity; // the last object that entered, of any kind
    Vector2 size;                     // world units: the collider's size when created

    void Fields(FieldVisitor& v) override;

    // The set-up step; subclasses that extend it call this first.
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerLeave(Collider& other) override;

    void Pull(SceneObject& triggeringEntity);
    void Pull() { Pull(gameObject()); }

    virtual void OnEnterTriggerZone(Collider& collider);
    virtual void OnExitTriggerZone(Collider& collider);
    // The zone's action; every zone type overrides it.
    virtual void Run();

private:
    TriggerEntryFilter::Sides Sides() const;
};

} // namespace QV
