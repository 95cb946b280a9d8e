/*
 * Hides its rockets at creation; the first run starts a sequence that puts each at the launch
 * point, when one is set, and activates it.
 */
#include "traps/LaunchRockets.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void LaunchRockets::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("rockets", rockets);
    v("launchPosition", launchPosition);
    v("dt", dt);
    v("running", running);
}

void LaunchRockets::OnCreate()
{
    AmbitTriggerController::OnCreate();
    for (auto& rocket : rockets)
        if (rocket) rocket->SetActive(false);
}

void LaunchRockets::Run()
{
    // Entering again while rockets are still leaving must not start a second sequence over the
    // same list.
    if (running) return;
    running = true;
    Log::Info("Launch Rocket");
    StartSequence("DoLaunch", DoLaunch());
}

Sequence LaunchRockets::DoLaunch()
{
    for (auto& rocket : rockets) {
        if (rocket) {
            if (launchPosition) rocket->transform().SetPosition(launchPosition->transform().position());
            rocket->SetActive(true);
        }
        co_await Wait(dt);
    }
    // Reached after the wait that follows the last rocket: three rockets at 0.2 s end at about 0.6
    // s.
    engine().Destroy(gameObject());
}

} // namespace QV
