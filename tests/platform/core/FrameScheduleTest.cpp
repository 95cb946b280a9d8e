/*
 * Checks when the next frame falls due and how many frames a wake has to run, while pictures
 * change and after the schedule has gone idle. Times are made by hand and passed in, so nothing
 * here sleeps or reads a clock. The tests follow one loop: due() gives the time, FramesDue() the
 * count, and Ran() reports what was run, which moves the next due time and the count of unchanged
 * frames.
 */
#include <gtest/gtest.h>

#include "platform/core/FrameSchedule.hpp"

namespace {
using Clock = FrameSchedule::Clock;
using std::chrono::milliseconds;
constexpr int kFps = 60;
// The cast drops any fraction of a clock tick. Due times are compared exactly, so the schedule has
// to round its period the same way.
const Clock::duration kPeriod =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kFps));
const Clock::time_point kStart{std::chrono::seconds(100)};

// A schedule that has just gone idle: kStillFrames unchanged frames, each on time.
struct IdleSchedule {
    FrameSchedule schedule{kFps, kStart};
    Clock::time_point now = kStart;
    // Runs each frame exactly when it is due, so now ends as the time of the last frame run, from
    // which the idle tests count.
    IdleSchedule()
    {
        for (int i = 0; i < FrameSchedule::kStillFrames; ++i) {
            now = schedule.due();
            schedule.Ran(1, false, now);
        }
    }
};
} // namespace

TEST(FrameScheduleTest, FrameByFrameWhilePicturesChange)
{
    FrameSchedule schedule(kFps, kStart);
    EXPECT_EQ(schedule.due(), kStart) << "the first frame runs at once";
    EXPECT_FALSE(schedule.idle());
    // Ending 3 ms in leaves the next frame due about 16.7 ms after the start, not 19.7.
    schedule.Ran(1, true, kStart + milliseconds(3));
    EXPECT_EQ(schedule.due(), kStart + kPeriod) << "on the frame grid, not from when the frame ended";
    schedule.Ran(1, true, kStart + kPeriod + milliseconds(2));
    EXPECT_EQ(schedule.due(), kStart + 2 * kPeriod);
    EXPECT_EQ(schedule.FramesDue(kStart + 10 * kPeriod), 1) << "a late wake frame by frame runs one frame";

    // A stall: the next frame is due at once, and the grid starts again from there.
    const Clock::time_point late = kStart + 20 * kPeriod;
    schedule.Ran(1, true, late);
    EXPECT_EQ(schedule.due(), late);
    schedule.Ran(1, true, late + milliseconds(1));
    EXPECT_EQ(schedule.due(), late + kPeriod);
}

TEST(FrameScheduleTest, IdlesOnlyAfterEnoughUnchangedFrames)
{
    FrameSchedule schedule(kFps, kStart);
    Clock::time_point now = kStart;
    // Leaves now at the time of the last frame run, which the due checks below build on.
    auto run = [&](int count, bool changed) {
        for (int i = 0; i < count; ++i) {
            now = schedule.due();
            schedule.Ran(1, changed, now);
        }
    };
    run(FrameSchedule::kStillFrames - 1, false);
    EXPECT_FALSE(schedule.idle());
    run(1, true); // a change starts the count again
    run(FrameSchedule::kStillFrames - 1, false);
    EXPECT_FALSE(schedule.idle());
    EXPECT_EQ(schedule.due(), now + kPeriod);
    run(1, false);
    EXPECT_TRUE(schedule.idle());
    EXPECT_EQ(schedule.due(), now + FrameSchedule::kIdleFrames * kPeriod);

    // Frames run in a row count one by one.
    FrameSchedule batched(kFps, kStart);
    // The batch counts as kStillFrames - 1 unchanged frames, so a single further one tips it into
    // idling.
    batched.Ran(FrameSchedule::kStillFrames - 1, false, kStart);
    EXPECT_FALSE(batched.idle());
    batched.Ran(1, false, kStart + kPeriod);
    EXPECT_TRUE(batched.idle());
}

TEST(FrameScheduleTest, AnIdleWakeRunsTheFramesDueSinceTheLast)
{
    // The count follows the periods passed, with at least 1 and at most kIdleFrames. Two and a
    // half periods and 1 ms is about 42.7 ms, or 2.56 periods, and gives 3; five seconds would be
    // 300 periods and is cut to kIdleFrames.
    struct Case {
        const char* what;
        Clock::duration after; // since the last frames ran
        int frames;
    } cases[] = {
        {"its own wake", FrameSchedule::kIdleFrames * kPeriod, FrameSchedule::kIdleFrames},
        {"its wake a millisecond early", FrameSchedule::kIdleFrames * kPeriod - milliseconds(1),
         FrameSchedule::kIdleFrames},
        {"input at once", Clock::duration::zero(), 1},
        {"input within a period", kPeriod / 3, 1},
        {"input after two and a half periods", 5 * kPeriod / 2 + milliseconds(1), 3},
        {"a stall of seconds", std::chrono::seconds(5), FrameSchedule::kIdleFrames},
    };
    for (const Case& c : cases) {
        IdleSchedule idle;
        ASSERT_TRUE(idle.schedule.idle());
        EXPECT_EQ(idle.schedule.FramesDue(idle.now + c.after), c.frames) << c.what;
    }
}

TEST(FrameScheduleTest, AChangeOrInputWhileIdleGoesBackToEveryFrame)
{
    IdleSchedule idle;
    // Input a little after the last wake: its frame runs, the next follows a period later.
    const Clock::time_point input = idle.now + milliseconds(30);
    // The change restarts the grid at the input itself, 30 ms after the last frames, and not at a
    // multiple of the period.
    idle.schedule.Ran(idle.schedule.FramesDue(input), true, input);
    EXPECT_FALSE(idle.schedule.idle());
    EXPECT_EQ(idle.schedule.due(), input + kPeriod);
    EXPECT_EQ(idle.schedule.FramesDue(input + kPeriod), 1);

    // Still frames at an idle wake keep it idle.
    IdleSchedule still;
    const Clock::time_point wake = still.schedule.due();
    still.schedule.Ran(still.schedule.FramesDue(wake), false, wake);
    EXPECT_TRUE(still.schedule.idle());
    EXPECT_EQ(still.schedule.due(), wake + FrameSchedule::kIdleFrames * kPeriod);
}
