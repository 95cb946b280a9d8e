/*
 * Keeps a bomb inactive until its zone fires, then activates it and pushes its rigid body.
 */
#include "traps/MakeBombJump.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/physics/RigidBody.hpp"

namespace QV {

void MakeBombJump::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("bomb", bomb);
    v("velocity", velocity);
}

void MakeBombJump::OnCreate()
{
    AmbitTriggerController::OnCreate();
    if (bomb) bomb->SetActive(false);
}

void MakeBombJump::Run()
{
    if (!bomb) return;
    bomb->SetActive(true);
    // A velocity of (1, 3) becomes a force of (100, 300).
    if (auto* body = bomb->GetComponent<RigidBody>()) body->AddForce(velocity * kForcePerVelocity);
}

} // namespace QV
