/*
 * Drives coroutine sequences, named delayed calls and events through an Engine whose frames are
 * stepped by hand at 1/60 s, so that every resumption falls on a known frame. The fixture puts one
 * Runner on an object; its routines append to marks as they get past their waits, and the tests
 * step frames and compare. The time scale is set through static calls, so a test that stops the
 * clock starts it again before going on. The event test builds its own Engine, as it needs no
 * Runner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Time.hpp"

namespace {
class Runner final : public Behaviour {
    SNW_COMPONENT(Runner)
public:
    std::vector<long long> marks; // frame numbers at which the routine got past each wait
    Sequence GameClock(double seconds)
    {
        co_await Wait(seconds);
        marks.push_back(Time::frameCount());
    }
    Sequence RealClock(double seconds)
    {
        co_await WaitRealtime(seconds);
        marks.push_back(Time::frameCount());
    }
    Sequence Frames()
    {
        marks.push_back(Time::frameCount());
        co_await NextFrame();
        marks.push_back(Time::frameCount());
        co_await NextFrame();
        marks.push_back(Time::frameCount());
    }
    Sequence Child()
    {
        co_await NextFrame();
        // -1 cannot be a frame number, so it shows where the child ended relative to the parent's
        // mark.
        marks.push_back(-1);
    }
    Sequence Parent()
    {
        co_await Child();
        marks.push_back(Time::frameCount());
    }
};

struct SequenceTest : ::testing::Test {
    Engine engine;
    // Members are initialised in the order they are declared, so engine has to stay above this
    // line.
    Runner& runner = engine.CreateObject("r").AddComponent<Runner>();
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine.Frame(1 / 60.f);
    }
};
} // namespace

TEST_F(SequenceTest, GameClockWaitEndsAfterItsTime)
{
    runner.StartSequence("w", runner.GameClock(0.5));
    // 0.5 s is 30 frames at 60 a second: after 29 about 0.483 s have passed and the wait still
    // holds.
    Frames(29);
    EXPECT_TRUE(runner.marks.empty());
    Frames(1);
    EXPECT_EQ(runner.marks, std::vector<long long>{30});
}

TEST_F(SequenceTest, TimeScaleZeroStopsGameClockButNotRealTime)
{
    runner.StartSequence("game", runner.GameClock(0.1));
    Time::SetTimeScale(0);
    // Sixty frames are a full real second, ten times the wait, yet they add no game time.
    Frames(60);
    EXPECT_TRUE(runner.marks.empty());
    runner.StartSequence("real", runner.RealClock(0.1));
    // The real-time wait counts from its own start, so 0.1 s takes six more frames even with the
    // game clock stopped.
    Frames(6);
    EXPECT_EQ(runner.marks.size(), 1u);
    Time::SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(runner.marks.size(), 2u);
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrameAndNestedRoutinesFinishFirst)
{
    runner.StartSequence("f", runner.Frames());
    EXPECT_EQ(runner.marks, std::vector<long long>{0}); // ran up to its first wait at once
    Frames(2);
    EXPECT_EQ(runner.marks, (std::vector<long long>{0, 1, 2}));
    runner.marks.clear();
    runner.StartSequence("p", runner.Parent());
    // The count stands at 2 here. The child resumes in frame 3 and leaves -1, then the parent goes
    // on in that same frame and records 3, with no extra frame lost on the return.
    Frames(1);
    EXPECT_EQ(runner.marks, (std::vector<long long>{-1, 3}));
}

TEST_F(SequenceTest, StoppedByNameDeactivationOrDestroy)
{
    runner.StartSequence("a", runner.GameClock(0.05));
    runner.StopSequence("a");
    // 0.05 s is three frames, so ten would have shown a sequence that was still alive.
    Frames(10);
    EXPECT_TRUE(runner.marks.empty());

    runner.StartSequence("b", runner.GameClock(0.05));
    // No frame runs between the two calls: the deactivation itself has to end the sequence, and
    // activating again does not bring it back.
    runner.gameObject().SetActive(false);
    runner.gameObject().SetActive(true);
    Frames(10);
    EXPECT_TRUE(runner.marks.empty()) << "deactivation ends sequences";

    EXPECT_FALSE(runner.IsRunning("c"));
    runner.StartSequence("c", runner.GameClock(0.05));
    EXPECT_TRUE(runner.IsRunning("c"));
    engine.Destroy(runner.gameObject());
    Frames(10); // must not resume into a destroyed behaviour
}

TEST_F(SequenceTest, DelayedCallsRunOnTheGameClockInTimeOrderAndCancel)
{
    std::vector<std::string> order;
    // Queued before the shorter one, so the expected result can only come from sorting by due
    // time: 0.1 s is frame 6 and 0.2 s frame 12 once the clock runs, both within the 15 frames
    // below.
    runner.Invoke("late", 0.2f, [&] { order.push_back("late"); });
    runner.Invoke("early", 0.1f, [&] { order.push_back("early"); });
    runner.Invoke("cancelled", 0.1f, [&] { order.push_back("cancelled"); });
    runner.CancelInvoke("cancelled");
    EXPECT_TRUE(runner.IsInvoking("late"));
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_TRUE(order.empty());
    Time::SetTimeScale(1);
    Frames(15);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));

    order.clear();
    runner.Invoke("x", 0.1f, [&] { order.push_back("x"); });
    runner.Invoke("y", 0.1f, [&] { order.push_back("y"); });
    runner.CancelInvoke();
    Frames(15);
    EXPECT_TRUE(order.empty());
}

TEST_F(SequenceTest, ACallCancelledByAnEarlierDueCallDoesNotRun)
{
    std::vector<std::string> order;
    runner.Invoke("first", 0.1f, [&] {
        order.push_back("first");
        // Both calls fall due in the same frame, so the cancellation has to reach a call whose
        // turn has already come but which has not run yet.
        runner.CancelInvoke("second");
    });
    runner.Invoke("second", 0.1f, [&] { order.push_back("second"); });
    Frames(10);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
}

TEST(EventTest, RaisesInOrderAndDropsDestroyedSubscribers)
{
    Engine engine;
    auto& a = engine.CreateObject("a");
    std::vector<int> calls;
    Event<> ev;
    // The second argument ties this subscriber to the object a; the other two have no owner and
    // stay until removed.
    ev.Add([&] { calls.push_back(1); }, &a);
    auto h = ev.Add([&] { calls.push_back(2); });
    ev.Add([&] { calls.push_back(3); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    calls.clear();
    ev.Remove(h);
    engine.Destroy(a);
    // The destruction needs a frame to take effect before the event is raised again.
    engine.Frame(1 / 60.f);
    ev.Raise();
    EXPECT_EQ(calls, std::vector<int>{3});
}

TEST_F(SequenceTest, ADelayedCallDueInTheSameFrameAsASequenceRunsFirst)
{
    // The game's ending relies on it: the sequence's scene load comes last and wins.
    std::vector<std::string> order;
    // The coroutine takes order as a parameter, so the reference is kept in its own frame.
    // Captures of a coroutine lambda live in the lambda object and would dangle once a temporary
    // lambda was gone.
    struct Local {
        static Sequence Note(std::vector<std::string>& order)
        {
            co_await Wait(0.5);
            order.push_back("sequence");
        }
    };
    // Started before the call is queued, and both are due at 0.5 s, so the order in which they
    // were made does not decide the result.
    runner.StartSequence("s", Local::Note(order));
    runner.Invoke("call", 0.5f, [&] { order.push_back("call"); });
    Frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"call", "sequence"}));
}
