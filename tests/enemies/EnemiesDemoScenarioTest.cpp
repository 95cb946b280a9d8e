#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.hpp"
#include "platform/core/Log.hpp"
#include "support/TempDataFolder.hpp"

namespace {

using Json = nlohmann::json;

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

// One scene object of a dump by id, and its component of a type.
struct Dumped {
    Json root;
    const Json& Object(const std::string& id) const
    {
        for (auto& o : root["objects"])
            if (o.value("id", "") == id) return o;
        static const Json none;
        return none;
    }
    const Json& Component(const std::string& id, const std::string& type) const
    {
        for (auto& c : Object(id)["components"])
            if (c["type"] == type) return c;
        static const Json none;
        return none;
    }
    bool Has(const std::string& id) const { return !Object(id).is_null(); }
    bool PlayerDead() const { return Component("player", "Player")["isDead"].get<bool>(); }
    double Y(const std::string& id) const { return Object(id)["position"][1].get<double>(); }
    int ActiveNamed(const std::string& name) const
    {
        int n = 0;
        for (auto& o : root["objects"])
            if (o.value("name", "") == name && o["active"].get<bool>()) ++n;
        return n;
    }
};

class EnemiesDemoScenarioTest : public ::testing::Test {
protected:
    void Start(const char* script)
    {
        Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(host.LoadScene("EnemiesDemo", error)) << error;
        ASSERT_TRUE(host.SetInputScriptText(script, error)) << error;
    }
    void TearDown() override { Log::SetEcho(true); }
    Dumped RunTo(long long frame)
    {
        host.RunFrames(frame - ran_);
        ran_ = frame;
        return {Json::parse(host.Dump())};
    }

    TempDataFolder folder; // the scene's GameState saves here
    GameHost host{GameHost::Options{}};
    long long ran_ = 0;
};

} // namespace

TEST_F(EnemiesDemoScenarioTest, StandingStillTheFirstWalkerWalksIntoThePlayerAndKillsIt)
{
    Start("");
    Dumped early = RunTo(120);
    EXPECT_FALSE(early.PlayerDead());
    EXPECT_TRUE(early.Component("walkerA", "RoundGoombaController")["active"].get<bool>()) << "within a screen";
    EXPECT_FALSE(early.Component("walkerC", "RoundGoombaController")["active"].get<bool>()) << "farther than a screen";
    Dumped late = RunTo(420);
    EXPECT_TRUE(late.PlayerDead());
    EXPECT_TRUE(late.Has("walkerA")) << "the walker lives on";
}

// No HUD, so the scene starts itself again a moment after a death, the
// walkers back where they began.
TEST_F(EnemiesDemoScenarioTest, AfterADeathTheSceneStartsAgain)
{
    Start("");
    Dumped start = RunTo(2);
    ASSERT_TRUE(RunTo(420).PlayerDead());
    Dumped again = RunTo(560);
    EXPECT_FALSE(again.PlayerDead()) << "a new run";
    EXPECT_DOUBLE_EQ(again.Object("player")["position"][0].get<double>(),
                     start.Object("player")["position"][0].get<double>());
    EXPECT_FALSE(again.Component("walkerC", "RoundGoombaController")["active"].get<bool>()) << "asleep again";

}

TEST_F(EnemiesDemoScenarioTest, JumpingOntoTheFirstWalkerStompsItAndThePlayerBouncesOn)
{
    Start(kRunThrough);
    Dumped before = RunTo(70);
    ASSERT_TRUE(before.Has("walkerA"));
    Dumped after = RunTo(110);
    EXPECT_FALSE(after.Has("walkerA")) << "flattened and removed";
    EXPECT_FALSE(after.PlayerDead());
    EXPECT_GT(after.Y("player"), 3) << "bounced high off it";
}

TEST_F(EnemiesDemoScenarioTest, ABumpFromBelowBreaksTwoBricksIntoDebrisAndTheRunEndsAlive)
{
    Start(kRunThrough);
    Dumped under = RunTo(440);
    ASSERT_TRUE(under.Has("brick0") && under.Has("brick1"));
    EXPECT_EQ(under.ActiveNamed("BrickPart"), 0);

    Dumped broken = RunTo(455);
    EXPECT_FALSE(broken.Has("brick0"));
    EXPECT_FALSE(broken.Has("brick1"));
    EXPECT_TRUE(broken.Has("brick2") && broken.Has("brick3")) << "only the bricks the head met";
    EXPECT_EQ(broken.ActiveNamed("BrickPart"), 8) << "four pieces a brick, from the pool";
    EXPECT_FALSE(broken.PlayerDead());

    Dumped end = RunTo(840);
    EXPECT_FALSE(end.PlayerDead());
    EXPECT_GT(end.Object("player")["position"][0].get<double>(), 57);
    EXPECT_FALSE(end.Has("trapBrick")) << "dropped behind the player and broke on the ground";
    EXPECT_LT(end.Y("fallingGround"), -5) << "the ground the player jumped off fell away";
    EXPECT_NEAR(end.Y("spikes2"), 1.28, 0.03) << "the ceiling's spikes lie on the ground";
    EXPECT_FALSE(end.Component("sleeper", "EnemyFlagpoleController")["active"].get<bool>());
    EXPECT_EQ(end.ActiveNamed("BrickPart"), 0) << "every piece went back to the pool";
}
