/*
 * Moves two objects apart along x in a sequence that advances once a frame, then destroys the
 * zone. Run starts the sequence and `running` keeps a second firing from starting another.
 */
#include "traps/PullApartObjects.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace QV {

void PullApartObjects::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("left", left);
    v("right", right);
    v("offset", offset);
    v("time", time);
    v("running", running);
}

void PullApartObjects::Run()
{
    if (running) return;
    running = true;
    StartSequence("DoPullApart", DoPullApart());
}

Sequence PullApartObjects::DoPullApart()
{
    // Each frame is placed from these starting points, not from the last position, so rounding
    // does not build up. A missing side is skipped and the other still moves.
    const Vector3 leftFrom = left ? left->transform().position() : Vector3{};
    const Vector3 rightFrom = right ? right->transform().position() : Vector3{};
    // No last placement at the full offset: the slide stops where its last
    // frame below `time` put it.
    for (float elapsed = 0; elapsed < time; elapsed += Time::deltaTime()) {
        const float u = std::clamp(elapsed / time, 0.f, 1.f);
        // Smoothstep easing: with an offset of 0.6, u = 0.25 gives about 0.094 and u = 0.5 gives
        // 0.3.
        const float d = offset * u * u * (3 - 2 * u);
        if (left) left->transform().SetPosition(leftFrom - Vector3(d, 0, 0));
        if (right) right->transform().SetPosition(rightFrom + Vector3(d, 0, 0));
        co_await NextFrame();
    }
    engine().Destroy(gameObject());
}

} // namespace QV
