#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "platform/core/Log.hpp"
#include "support/TempDataFolder.hpp"

namespace {

using Json = nlohmann::json;

// From the start: jump into the coin box and the eleven-coin box, hop onto
// the pill-bug that comes walking and let go of the keys, so the player
// bounces straight up and comes down on the ball again, which kicks it away
// to the right; the grabber catches the ball and throws it on. Then walk into
// the grabber: it lifts the player, holds and throws.
const char* const kRun = R"(
5 down Right
46 down Up
60 up Up
83 down Up
98 up Up
145 up Right
145 down Up
148 up Up
370 down Right
)";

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
    double X(const std::string& id) const { return Object(id)["position"][0].get<double>(); }
    double Y(const std::string& id) const { return Object(id)["position"][1].get<double>(); }
    bool PlayerDead() const { return Component("player", "Player")["isDead"].get<bool>(); }
    const Json& Shell() const { return Component("pillbug", "ShellGoombaController"); }
    const Json& Grabber() const { return Component("grabby", "Grabby"); }
};

class ObjectsDemoScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(host.LoadScene("ObjectsDemo", error)) << error;
        ASSERT_TRUE(host.SetInputScriptText(kRun, error)) << error;
    }
    void TearDown() override { Log::SetEcho(true); }
    Dumped RunTo(long long frame)
    {
        host.RunFrames(frame - ran_);
        ran_ = frame;
        return {Json::parse(host.Dump())};
    }
    static int Coins() { return QV::GameState::instance->gameData.coins; }

    TempDataFolder folder;
    GameHost host{GameHost::Options{}};
    long long ran_ = 0;
};

} // namespace

TEST_F(ObjectsDemoScenarioTest, JumpingIntoTheTwoBoxesGivesOneCoinThenElevenAndLeavesThemUsed)
{
    Dumped first = RunTo(70);
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(first.Component("coinBox", "BoxController")["boxType"], 4) << "used";
    EXPECT_EQ(first.Component("manyCoinBox", "BoxController")["boxType"], 1);
    Dumped both = RunTo(160);
    EXPECT_EQ(Coins(), 12);
    EXPECT_EQ(both.Component("manyCoinBox", "BoxController")["boxType"], 4);
    EXPECT_FALSE(both.PlayerDead());
}

TEST_F(ObjectsDemoScenarioTest, StompingThePillBugRollsItUpAndComingDownOnTheBallKicksItAway)
{
    Dumped walking = RunTo(140);
    EXPECT_EQ(walking.Shell()["state"], 0);
    EXPECT_TRUE(walking.Shell()["active"].get<bool>());
    Dumped rolled = RunTo(200);
    EXPECT_EQ(rolled.Shell()["state"], 1);
    EXPECT_EQ(rolled.Shell()["velocity"][0], 0) << "lies still after the stomp";
    Dumped kicked = RunTo(250);
    EXPECT_EQ(kicked.Shell()["velocity"][0], 6) << "kicked to the right, away from the player";
    EXPECT_GT(kicked.X("pillbug"), kicked.X("player") + 2);
    EXPECT_FALSE(kicked.PlayerDead());
}

TEST_F(ObjectsDemoScenarioTest, TheGrabberCatchesTheRollingBallThenLiftsAndThrowsThePlayerOn)
{
    Dumped caught = RunTo(290);
    EXPECT_TRUE(caught.Grabber()["playerGrab"].get<bool>());
    EXPECT_GT(caught.Y("pillbug"), 1.9) << "the ball above its head";
    Dumped thrown = RunTo(330);
    EXPECT_GT(thrown.X("pillbug"), thrown.X("grabby") + 2) << "thrown on to the right";

    Dumped held = RunTo(445);
    EXPECT_TRUE(held.Grabber()["playerGrab"].get<bool>());
    EXPECT_TRUE(held.Component("player", "Player")["ignoreInput"].get<bool>());
    EXPECT_NEAR(held.X("player"), held.X("grabby"), 0.01);
    EXPECT_GT(held.Y("player"), 2) << "lifted";

    Dumped flying = RunTo(520);
    EXPECT_GT(flying.X("player"), flying.X("grabby") + 4);
    Dumped free = RunTo(560);
    EXPECT_FALSE(free.Component("player", "Player")["ignoreInput"].get<bool>()) << "control back";
    EXPECT_FALSE(free.PlayerDead());
}
