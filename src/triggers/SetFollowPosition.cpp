/*
 * Hands the zone's camera settings to the main camera's FollowTarget when the zone is triggered.
 * The target is looked up in Start, or in Run if that comes first.
 */
#include "triggers/SetFollowPosition.hpp"

#include "camera/FollowTarget.hpp"
#include "platform/core/Engine.hpp"

namespace QV {

void SetFollowPosition::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("position", position);
    v("enableHorizontalMovement", enableHorizontalMovement);
    v("backtrackMin", backtrackMin);
    v("cameraMovement", cameraMovement);
}

void SetFollowPosition::Start() { cameraMovement = FollowTarget::OfMainCamera(); }

void SetFollowPosition::Run()
{
    // A zone entered in the physics step before its first frame looks up now.
    if (!cameraMovement) cameraMovement = FollowTarget::OfMainCamera();
    if (cameraMovement) {
        cameraMovement->SetCameraPosition(position);
        cameraMovement->scrollHorizontally = enableHorizontalMovement;
        cameraMovement->backtrackMin = backtrackMin;
    }
    // Outside the check: the zone goes even when no camera was found, so it gets no second try.
    engine().Destroy(gameObject());
}

} // namespace QV
