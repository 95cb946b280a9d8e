#include "traps/ArrowController.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/SFXPlayer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/DistanceJoint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "traps/WreckingBallController.hpp"

namespace QV {

void ArrowController::Fields(FieldVisitor& v)
{
    v("cutRope", cutRope);
    v("arrowSound", arrowSound);
    v("body", body);
    v("coll", coll);
}

float ArrowController::AngleFromX(Vector2 v)
{
    const float lengths = v.Length();
    if (lengths < kTiny) return 0;
    const float cosine = std::clamp(v.x / lengths, -1.f, 1.f);
    return std::acos(cosine) * 180.f / std::numbers::pi_v<float>;
}

void ArrowController::Start()
{
    SFXPlayer::Play(arrowSound, 1, -1);
    body = gameObject().GetComponent<RigidBody>();
    coll = gameObject().GetComponent<Collider>();
    if (body) body->SetVelocity(kLaunchVelocity);
    // Only the turn about z shows in a 2D world.
    transform().SetLocalRotation(AngleFromX(kLaunchVelocity));
}

// The flight is the physics engine's; the arrow points the way it flies.
void ArrowController::Update()
{
    if (!body) return;
    const Vector2 v = body->velocity();
    if (v.SqrLength() > 0) transform().SetLocalRotation(std::atan2(v.y, v.x) * 180.f / std::numbers::pi_v<float>);
}

void ArrowController::OnContactBegin(const Collision& contact)
{
    // Two touches in one physics step: the collider goes only at the frame's end.
    if (spent_) return;
    spent_ = true;
    if (contact.collider && cutRope && contact.collider->gameObject().CompareTag(Tags::RopeSegment))
        CutRope(contact.collider->gameObject());
    if (coll) engine().Destroy(*coll);
}

void ArrowController::CutRope(SceneObject& segment)
{
    auto* ball = segment.GetComponentInParent<WreckingBallController>();
    if (!ball) return;
    if (ball->distanceJoint) engine().Destroy(*ball->distanceJoint);
    engine().Destroy(segment);
}

} // namespace QV
