#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

class RigidBody;

namespace QV {

// Keeps a physics body flying through chosen kinds of objects at the speed
// it had: on touching one, the body gets its velocity of the step before
// back and the two never touch again.
class MantainInertia final : public Behaviour {
    SNW_COMPONENT(MantainInertia)
public:
    Vector2 lastVelocity;          // units/s at the last physics step
    float lastAngularVelocity = 0; // degrees/s at the last physics step
    Ref<RigidBody> rigidBody;
    bool withPlayer = true;        // pass through "Player"
    bool withBricks = true;        // pass through "Brick"
    bool withBridgeParts = true;   // pass through "Bridge"
    bool withRope = false;         // pass through "RopeSegment"
    bool withEnemie = false;       // pass through "Enemy"
    bool withBox = false;          // pass through "Box"

    void Fields(FieldVisitor& v) override;
    void Start() override;
    // Before each step, so a contact of that step can be undone.
    void FixedUpdate() override;
    void OnContactBegin(const Collision& contact) override;

private:
    bool PassesThrough(const SceneObject& other) const;
};

} // namespace QV
