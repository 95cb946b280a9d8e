/*
 * Sets a wrecking ball moving and cleans up after it. Activate releases the ball, and Update then
 * removes it once it has fallen too low and can remove the anchor after a delay. Start finds the
 * joints and lets the colliders pass the screen edges.
 */
#include "traps/WreckingBallController.hpp"

#include "import/Record.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/DistanceJoint.hpp"
#include "platform/physics/HingeJoint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "traps/ScreenEdges.hpp"

namespace QV {

void WreckingBallController::Fields(FieldVisitor& v)
{
    v("anchorObject", anchorObject);
    v("wreckingBall", wreckingBall);
    v("segments", segments);
    v("jointTTL", jointTTL);
    v("anchor", anchor);
    v("wreckingBallJoint", wreckingBallJoint);
    v("distanceJoint", distanceJoint);
    v("ropeSegments", ropeSegments);
}

void WreckingBallController::TakeJoints()
{
    if (!wreckingBall) return;
    // Joints already set through the fields win over those found on the ball.
    if (!wreckingBallJoint) wreckingBallJoint = wreckingBall->GetComponent<HingeJoint>();
    if (!distanceJoint) distanceJoint = wreckingBall->GetComponent<DistanceJoint>();
}

void WreckingBallController::Start()
{
    TakeJoints();
    ScreenEdges::LetThrough(gameObject());
}

void WreckingBallController::OnEnable() { Activate(); }

void WreckingBallController::OnDisable() { Log::Info("On disable."); }

void WreckingBallController::OnDestroy() { Log::Info("On destroy"); }

// Reached from OnEnable and from WreckballEnabler; each call adds the force again.
void WreckingBallController::Activate()
{
    if (!wreckingBall) return;
    if (auto* body = wreckingBall->GetComponent<RigidBody>()) {
        body->SetBodyType(RigidBody::BodyType::Dynamic);
        body->AddForce({0, kDropForce});
    }
}

void WreckingBallController::Update()
{
    if (wreckingBall && wreckingBall->transform().position().y < kGoneBelowY) engine().Destroy(*wreckingBall);
    // A jointTTL of -1 or less means no timer. Starting at 0.5, the anchor goes after about half a
    // second, and the count stops once it reaches -1.
    if (jointTTL > -1) {
        jointTTL -= Time::deltaTime();
        if (jointTTL <= 0 && anchorObject) {
            engine().Destroy(*anchorObject);
            // Cleared so that the frames between 0 and -1 do not destroy it again.
            anchorObject = nullptr;
        }
    }
}

void WreckingBallController::DestroyRope()
{
    for (auto& segment : ropeSegments)
        if (segment) engine().Destroy(*segment);
    // Emptied so that a second call finds nothing to destroy.
    ropeSegments.clear();
}

bool WreckingBallController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    // The ball and its rope are laid out by their template; the record only says where the anchor hangs.
    Record r(serializedData, error);
    return r.Place(transform());
}

} // namespace QV
