#include <gtest/gtest.h>

#include "support/SceneDump.hpp"

namespace {

// Run right through the whole scene: stomp the first walker, hop onto the
// ledge and over the second walker and the stub wall, jump over the patrolling
// walker, break two bricks from below, hop the plain block and the spiked
// one onto the falling ground and off it, wait for the ceiling's spikes to
// drop, jump them and stop short of the sleeper.
const char* const kRunThrough = R"(
5 down Right
40 down Up
70 up Up
137 down Up
160 up Up
190 down Up
215 up Up
262 down Up
290 up Up
330 down Up
355 up Up
440 down Up
465 up Up
520 down Up
545 up Up
568 down Up
593 up Up
626 down Up
651 up Up
670 up Right
730 down Right
752 down Up
777 up Up
800 up Right
)";

class EnemiesDemoScenarioTest : public SceneScenarioTest {
protected:
    void Start(const char* script) { SceneScenarioTest::Start("EnemiesDemo", script); }
};

} // namespace

TEST_F(EnemiesDemoScenarioTest, StandingStillTheFirstWalkerWalksIntoThePlayerAndKillsIt)
{
    Start("");
    SceneDump early = RunTo(120);
    EXPECT_FALSE(early.PlayerDead());
    EXPECT_TRUE(early.Component("walkerA", "RoundGoombaController")["active"].get<bool>()) << "within a screen";
    EXPECT_FALSE(early.Component("walkerC", "RoundGoombaController")["active"].get<bool>()) << "farther than a screen";
    SceneDump late = RunTo(420);
    EXPECT_TRUE(late.PlayerDead());
    EXPECT_TRUE(late.Has("walkerA")) << "the walker lives on";
}

// No HUD, so the scene starts itself again a moment after a death, the
// walkers back where they began.
TEST_F(EnemiesDemoScenarioTest, AfterADeathTheSceneStartsAgain)
{
    Start("");
    SceneDump start = RunTo(2);
    ASSERT_TRUE(RunTo(420).PlayerDead());
    SceneDump again = RunTo(560);
    EXPECT_FALSE(again.PlayerDead()) << "a new run";
    EXPECT_DOUBLE_EQ(again.X("player"), start.X("player"));
    EXPECT_FALSE(again.Component("walkerC", "RoundGoombaController")["active"].get<bool>()) << "asleep again";
}

TEST_F(EnemiesDemoScenarioTest, JumpingOntoTheFirstWalkerStompsItAndThePlayerBouncesOn)
{
    Start(kRunThrough);
    SceneDump before = RunTo(70);
    ASSERT_TRUE(before.Has("walkerA"));
    SceneDump after = RunTo(110);
    EXPECT_FALSE(after.Has("walkerA")) << "flattened and removed";
    EXPECT_FALSE(after.PlayerDead());
    EXPECT_GT(after.Y("player"), 3) << "bounced high off it";
}

TEST_F(EnemiesDemoScenarioTest, ABumpFromBelowBreaksTwoBricksIntoDebrisAndTheRunEndsAlive)
{
    Start(kRunThrough);
    SceneDump under = RunTo(440);
    ASSERT_TRUE(under.Has("brick0") && under.Has("brick1"));
    EXPECT_EQ(under.ActiveNamed("BrickPart"), 0);

    SceneDump broken = RunTo(455);
    EXPECT_FALSE(broken.Has("brick0"));
    EXPECT_FALSE(broken.Has("brick1"));
    EXPECT_TRUE(broken.Has("brick2") && broken.Has("brick3")) << "only the bricks the head met";
    EXPECT_EQ(broken.ActiveNamed("BrickPart"), 8) << "four pieces a brick, from the pool";
    EXPECT_FALSE(broken.PlayerDead());

    SceneDump end = RunTo(840);
    EXPECT_FALSE(end.PlayerDead());
    EXPECT_GT(end.Object("player")["position"][0].get<double>(), 57);
    EXPECT_FALSE(end.Has("trapBrick")) << "dropped behind the player and broke on the ground";
    EXPECT_LT(end.Y("fallingGround"), -5) << "the ground the player jumped off fell away";
    EXPECT_NEAR(end.Y("spikes2"), 1.28, 0.03) << "the ceiling's spikes lie on the ground";
    EXPECT_FALSE(end.Component("sleeper", "EnemyFlagpoleController")["active"].get<bool>());
    EXPECT_EQ(end.ActiveNamed("BrickPart"), 0) << "every piece went back to the pool";
}
