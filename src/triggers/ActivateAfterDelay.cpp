/*
 * Freezes a mover on the first update and queues the thaw through Invoke. Both steps look the
 * mover up afresh, so no pointer to it is kept across the delay.
 */
#include "triggers/ActivateAfterDelay.hpp"

#include "motion/IFreezable.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void ActivateAfterDelay::Fields(FieldVisitor& v)
{
    v("delay", delay);
    v("oneTime", oneTime);
}

IFreezable* ActivateAfterDelay::FindMover() const
{
    IFreezable* first = nullptr;
    // The comparison is strict, so on equal ranks the first component found wins.
    for (IFreezable* f : gameObject().GetComponents<IFreezable>())
        if (!first || f->FreezeRank() < first->FreezeRank()) first = f;
    return first;
}

void ActivateAfterDelay::Update()
{
    if (oneTime) return;
    if (IFreezable* mover = FindMover()) mover->Freeze(true);
    oneTime = true;
    Invoke("Activate", delay, [this] { Activate(); });
}

void ActivateAfterDelay::Activate()
{
    if (IFreezable* mover = FindMover()) mover->Freeze(false);
}

} // namespace QV
