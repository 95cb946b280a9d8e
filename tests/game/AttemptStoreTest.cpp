#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/AttemptStore.hpp"
#include "game/AttemptTrajectory.hpp"

// The visit's attempts: what goes in comes out frame by frame, the bounds
// drop the oldest, and the death counts outlive dropped attempts.

using QV::AttemptEnd;
using QV::AttemptSample;
using QV::AttemptStore;
using QV::AttemptTrajectory;

namespace {

TEST(AttemptTrajectoryTest, FramesComeBackInOrderOnTheirGrid)
{
    const std::vector<AttemptSample> frames = {
        {{2.1f, 1.2f}, false, 0},
        {{2.18f, 1.2f}, false, 0},       // a running step
        {{2.18f, 1.2f}, true, 3},        // turned, another picture
        {{-40.5f, -300.25f}, true, 3},   // a long fall, a big step
        {{5000.f, 90000.f}, false, 254}, // far away, the last look
        {{0.f, 0.f}, false, 0},
    };
    AttemptTrajectory t;
    for (const AttemptSample& s : frames) t.Append(s);
    ASSERT_EQ(t.FrameCount(), frames.size());
    AttemptTrajectory::Cursor c(t);
    AttemptSample got;
    for (const AttemptSample& want : frames) {
        ASSERT_TRUE(c.Next(got));
        EXPECT_NEAR(got.position.x, want.position.x, 0.5f / AttemptTrajectory::kStepsPerUnit);
        EXPECT_NEAR(got.position.y, want.position.y, 0.5f / AttemptTrajectory::kStepsPerUnit);
        EXPECT_EQ(got.facingLeft, want.facingLeft);
        EXPECT_EQ(got.look, want.look);
    }
    EXPECT_FALSE(c.Next(got)) << "nothing after the last frame";
}

TEST(AttemptTrajectoryTest, ARunningFrameCostsAFewBytes)
{
    AttemptTrajectory t;
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) t.Append({{static_cast<float>(i) * 0.08f, 1.2f}, false, 1});
    constexpr size_t kFirstFrameExtra = 8; // bytes: the first step from the origin and the first look
    EXPECT_LE(t.Bytes(), sizeof(AttemptTrajectory) + 3u * kFrames + kFirstFrameExtra);
}

void Die(AttemptStore& store, const std::string& cause)
{
    store.BeginAttempt();
    store.Record({1, 1}, false, "player_run");
    store.EndAttempt(AttemptEnd::Died, cause, {1, 1});
}

TEST(AttemptStoreTest, KeepsTheNewestHundredButCountsEveryDeath)
{
    AttemptStore store;
    store.BeginVisit("Level1");
    for (int i = 0; i < 150; ++i) Die(store, i % 3 == 0 ? "Trap_17" : "Spikes (" + std::to_string(i) + ")");
    EXPECT_EQ(store.attempts().size(), AttemptStore::kMaxAttempts);
    EXPECT_EQ(store.attemptCount(), 150);
    const auto worst = store.DeadliestCause();
    ASSERT_TRUE(worst);
    EXPECT_EQ(worst->cause, "Trap_17");
    EXPECT_EQ(worst->deaths, 50) << "dropped attempts still count";
}

TEST(AttemptStoreTest, ByteBoundDropsTheOldestButNeverTheLast)
{
    AttemptStore store;
    store.BeginVisit("GameScene");
    constexpr int kLongAttempt = static_cast<int>(AttemptTrajectory::kMaxFrames);
    for (int a = 0; a < 20; ++a) {
        store.BeginAttempt();
        // Big steps every frame: the most bytes a frame can take.
        for (int f = 0; f < kLongAttempt; ++f)
            store.Record({static_cast<float>((f % 2) * 900), static_cast<float>((f % 2) * 900)}, f % 2 == 0,
                         f % 2 ? "a" : "b");
        store.EndAttempt(AttemptEnd::Died, "fall", {0, 0});
    }
    EXPECT_LE(store.Bytes(), AttemptStore::kMaxBytes);
    EXPECT_GE(store.attempts().size(), 1u);
    EXPECT_LT(store.attempts().size(), 20u);
}

TEST(AttemptStoreTest, TheCoursesSegmentNamesADeathBeforeOrAfterItCloses)
{
    AttemptStore store;
    store.BeginVisit("GameScene");
    Die(store, "Spikes");
    store.NameLastDeath("Trap_05"); // after: renamed
    store.BeginAttempt();
    store.NameLastDeath("Trap_05"); // before: kept for the close
    store.EndAttempt(AttemptEnd::Died, "RoundGoomba", {0, 0});
    ASSERT_EQ(store.attempts().size(), 2u);
    EXPECT_EQ(store.attempts()[0].cause, "Trap_05");
    EXPECT_EQ(store.attempts()[1].cause, "Trap_05");
    EXPECT_EQ(store.DeadliestCause()->deaths, 2);
    // A new attempt left running is closed as left, with no cause.
    store.BeginAttempt();
    store.BeginAttempt();
    EXPECT_EQ(store.attempts()[2].end, AttemptEnd::Left);
    store.EndAttempt(AttemptEnd::Finished, "", {9, 0});
    store.NameLastDeath("Trap_09"); // a finish is never renamed
    EXPECT_TRUE(store.attempts().back().cause.empty());
}

TEST(AttemptStoreTest, ANewVisitForgetsTheLastOne)
{
    AttemptStore store;
    store.BeginVisit("Level1");
    Die(store, "Spikes");
    store.BeginVisit("Level2");
    EXPECT_EQ(store.place(), "Level2");
    EXPECT_TRUE(store.attempts().empty());
    EXPECT_EQ(store.attemptCount(), 0);
    EXPECT_FALSE(store.DeadliestCause());
}

} // namespace
