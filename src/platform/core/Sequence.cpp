/*
 * Connects an awaiting coroutine to its runner through one shared pointer to the current wait
 * record. Awaiting a SequenceWait fills that record with the condition and the coroutine to
 * resume.
 */
#include "platform/core/Sequence.hpp"

#include <cassert>

#include "platform/core/Time.hpp"

Sequence::WaitState*& Sequence::CurrentWait()
{
    static WaitState* current = nullptr;
    return current;
}

void SequenceWait::await_suspend(std::coroutine_handle<> h) const
{
    Sequence::WaitState* w = Sequence::CurrentWait();
    assert(w && "a sequence awaited outside the sequence runner");
    w->kind = kind;
    w->resume = h;
    switch (kind) {
    case Sequence::WaitKind::GameTime: w->until = Time::time() + amount; break;
    case Sequence::WaitKind::RealTime: w->until = Time::unscaledTime() + amount; break;
    // Awaited in frame 10, this gives 11, so it cannot resume within the same frame.
    case Sequence::WaitKind::Frame: w->counter = Time::frameCount() + 1; break;
    case Sequence::WaitKind::PhysicsStep: w->counter = Time::physicsStepCount() + 1; break;
    case Sequence::WaitKind::None: break;
    }
}
