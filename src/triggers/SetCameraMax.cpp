/*
 * Slides the camera's current right marker to the x of this zone's marker, then hands the camera
 * the new marker. Run starts the slide and MoveCameraMax advances it frame by frame, recomputing
 * the camera's boundaries after each step.
 */
#include "triggers/SetCameraMax.hpp"

#include <algorithm>

#include "camera/FollowTarget.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace QV {

void SetCameraMax::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("follow", follow);
    v("cameraMax", cameraMax);
    v("running", running);
}

void SetCameraMax::Run()
{
    if (running) return;
    // Set before the check, so a zone with a missing reference warns once and then stays quiet.
    running = true;
    if (!follow || !follow->cameraMax || !cameraMax) {
        Log::Warning("SetCameraMax '" + gameObject().name + "': follow, its cameraMax or cameraMax is not set");
        return;
    }
    StartSequence("MoveCameraMax", MoveCameraMax());
}

Sequence SetCameraMax::MoveCameraMax()
{
    const float prevX = follow->cameraMax->transform().position().x;
    const float newX = cameraMax->transform().position().x;
    float t = 0;
    while (t < kSlideDuration) {
        if (!follow || !follow->cameraMax) co_return;
        t += Time::deltaTime();
        // From x 10 to x 40, t = 1.5 gives 25; the clamp makes a last step at t = 3.02 land on 40,
        // not beyond.
        float x = prevX + (newX - prevX) * std::clamp(t / kSlideDuration, 0.f, 1.f);
        // The old marker itself slides; the camera reads it through the boundaries.
        follow->cameraMax->transform().SetPosition({x, 0, 0});
        follow->ComputeBoundaries();
        co_await NextFrame();
    }
    if (!follow) co_return;
    // Swapped only once the old marker stands at the same x, so the limit does not jump.
    follow->cameraMax = cameraMax;
    follow->ComputeBoundaries();
    co_await NextFrame();
}

} // namespace QV
