/*
 * Undoes what a collision does to the body's speed when it hits something with a chosen tag.
 * FixedUpdate keeps a copy of both velocities before each step; when a contact begins,
 * OnContactBegin writes that copy back and turns off collision for the pair. Without the copy the
 * speed before the impact would already be lost.
 */
#include "motion/MantainInertia.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RigidBody.hpp"

namespace QV {

void MantainInertia::Fields(FieldVisitor& v)
{
    v("lastVelocity", lastVelocity);
    v("lastAngularVelocity", lastAngularVelocity);
    v("withPlayer", withPlayer);
    v("withBricks", withBricks);
    v("withBridgeParts", withBridgeParts);
    v("withRope", withRope);
    v("withEnemie", withEnemie);
    v("withBox", withBox);
}

void MantainInertia::Start() { rigidBody = gameObject().GetComponent<RigidBody>(); }

void MantainInertia::FixedUpdate()
{
    if (!rigidBody) return;
    lastVelocity = rigidBody->velocity();
    lastAngularVelocity = rigidBody->angularVelocity();
}

bool MantainInertia::PassesThrough(const SceneObject& other) const
{
    return (withPlayer && other.CompareTag(Tags::Player)) || (withBricks && other.CompareTag(Tags::Brick)) ||
           (withBridgeParts && other.CompareTag(Tags::Bridge)) || (withRope && other.CompareTag(Tags::RopeSegment)) ||
           (withEnemie && other.CompareTag(Tags::Enemy)) || (withBox && other.CompareTag(Tags::Box));
}

void MantainInertia::OnContactBegin(const Collision& contact)
{
    // The tag is tested on contact.collider, so that is the side taken as the thing being hit.
    if (!contact.collider || !contact.otherCollider || !PassesThrough(contact.collider->gameObject())) return;
    if (rigidBody) {
        rigidBody->SetVelocity(lastVelocity);
        rigidBody->SetAngularVelocity(lastAngularVelocity);
    }
    // This is done even without a RigidBody, and it names only these two colliders.
    Physics::IgnoreCollision(*contact.collider, *contact.otherCollider);
}

} // namespace QV
