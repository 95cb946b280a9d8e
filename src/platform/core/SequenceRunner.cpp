/*
 * Runs coroutines and delayed calls for behaviours: Start takes a routine to its first wait, and
 * RunFrame or RunPhysicsStep resumes it once its wait record is due. Stopping only marks an entry;
 * Compact erases it when depth_ shows that no routine or delayed call is executing. Entries live
 * behind pointers, so they keep their address while the list grows.
 */
#include "platform/core/SequenceRunner.hpp"

#include <algorithm>

#include "platform/core/Behaviour.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace {
constexpr double kClockTolerance = 1e-9; // s: a wait due this frame is not put off by rounding
} // namespace

int SequenceRunner::Start(Behaviour& owner, const std::string& name, Sequence routine)
{
    // Real handles count up from 1, so 0 means nothing was started, and Stop(0) matches no entry.
    if (routine.Done()) return 0;
    auto e = std::make_unique<Entry>();
    e->handle = ++lastHandle_;
    e->owner = &owner;
    e->life = owner.GetLifeline();
    e->name = name;
    e->wait.resume = routine.handle();
    e->root = std::move(routine);
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    Resume(ref);
    return ref.handle;
}

void SequenceRunner::Resume(Entry& e)
{
    // A running routine may Start another, which nests this method; restoring the pointer lets the
    // outer routine's next wait reach its own record.
    auto* saved = Sequence::CurrentWait();
    Sequence::CurrentWait() = &e.wait;
    e.root.handle().promise().wait = &e.wait;
    auto h = e.wait.resume;
    // Cleared before resuming, because the routine's next await writes the new kind during
    // h.resume().
    e.wait.kind = Sequence::WaitKind::None;
    ++depth_;
    h.resume();
    --depth_;
    Sequence::CurrentWait() = saved;
    // Tests the root, not `h`: `h` may be an inner sequence whose end continues its parent.
    if (e.root.Done()) e.stopped = true;
}

bool SequenceRunner::OwnerRunnable(const Entry& e) const
{
    // The lifeline comes first, since `owner` may be used only while it is alive.
    return e.life->alive && e.owner->gameObject().activeInHierarchy() && !e.owner->gameObject().IsDestroying();
}

bool SequenceRunner::Due(const Entry& e) const
{
    switch (e.wait.kind) {
    // With until = 0.3, a clock of 0.2999999995 is already due, as the limit is 0.299999999.
    case Sequence::WaitKind::GameTime: return Time::time() >= e.wait.until - kClockTolerance;
    case Sequence::WaitKind::RealTime: return Time::unscaledTime() >= e.wait.until - kClockTolerance;
    case Sequence::WaitKind::Frame: return Time::frameCount() >= e.wait.counter;
    // Physics-step waits are never due here; RunPhysicsStep handles them.
    default: return false;
    }
}

void SequenceRunner::RunFrame()
{
    // Delayed calls before sequences: when both load a scene in one frame,
    // the sequence's load is the later one and wins (the game's ending sends
    // the player back to the title although the HUD's timer is due too).
    RunDueCalls();
    ResumeDueSequences();
    Compact();
}

void SequenceRunner::ResumeDueSequences()
{
    // The count is fixed up front: sequences started during the pass have already run to their
    // first wait and are next looked at in a later pass. Indexing stays valid when the vector
    // reallocates.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        if (!OwnerRunnable(e)) {
            // An inactive owner ends the sequence for good; reactivating the object does not
            // continue it.
            e.stopped = true;
            continue;
        }
        if (Due(e)) Resume(e);
    }
}

void SequenceRunner::RunDueCalls()
{
    // Due ones in time order; calls added now wait for their time, and a
    // call cancelled by an earlier one in this pass does not run.
    std::vector<std::shared_ptr<Call>> due;
    for (auto& c : calls_)
        if (!c->done && Time::time() >= c->due - kClockTolerance) due.push_back(c);
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        // Calls due at the same moment run in the order they were invoked.
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    ++depth_;
    for (auto& c : due) {
        // Unlike a sequence, a call needs only a live owner here, not an active one.
        if (c->done || !c->life->alive) continue;
        // Marked before running, so the function can Invoke the same name again and IsInvoking
        // then sees just the new call.
        c->done = true;
        auto fn = std::move(c->fn);
        fn();
    }
    --depth_;
}

void SequenceRunner::RunPhysicsStep()
{
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.wait.kind != Sequence::WaitKind::PhysicsStep) continue;
        if (!OwnerRunnable(e)) {
            e.stopped = true;
            continue;
        }
        if (Time::physicsStepCount() >= e.wait.counter) Resume(e);
    }
    Compact();
}

void SequenceRunner::Compact()
{
    // Erasing an entry destroys its coroutine frame, which must not happen while that frame is
    // executing.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped; });
    std::erase_if(calls_, [](const std::shared_ptr<Call>& c) { return c->done || !c->life->alive; });
}

void SequenceRunner::Stop(const Behaviour& owner, const std::string& name)
{
    // A routine that stops itself still runs on to its next wait, and is not resumed after that.
    for (auto& e : entries_)
        if (e->owner == &owner && e->name == name) e->stopped = true;
    Compact();
}

void SequenceRunner::Stop(int handle)
{
    for (auto& e : entries_)
        if (e->handle == handle) e->stopped = true;
    Compact();
}

void SequenceRunner::StopAll(const Behaviour& owner)
{
    for (auto& e : entries_)
        if (e->owner == &owner) e->stopped = true;
    Compact();
}

bool SequenceRunner::IsRunning(const Behaviour& owner, const std::string& name) const
{
    for (auto& e : entries_)
        if (e->owner == &owner && e->name == name && !e->stopped) return true;
    return false;
}

void SequenceRunner::Invoke(Behaviour& owner, const std::string& name, float delay, std::function<void()> fn)
{
    calls_.push_back(std::make_shared<Call>(
        Call{&owner, owner.GetLifeline(), name, Time::time() + delay, ++callOrder_, std::move(fn)}));
}

void SequenceRunner::CancelInvoke(const Behaviour& owner, const std::string* name)
{
    // A null name cancels all of the owner's calls; the records stay until the next Compact.
    for (auto& c : calls_)
        if (c->owner == &owner && (!name || c->name == *name)) c->done = true;
}

bool SequenceRunner::IsInvoking(const Behaviour& owner, const std::string& name) const
{
    for (auto& c : calls_)
        if (c->owner == &owner && c->name == name && !c->done) return true;
    return false;
}

void SequenceRunner::Clear()
{
    // Marking first makes this work from inside a routine or call too: the erasing then waits for
    // a later Compact.
    for (auto& e : entries_) e->stopped = true;
    for (auto& c : calls_) c->done = true;
    Compact();
}
