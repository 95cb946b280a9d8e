#include <gtest/gtest.h>

#include <utility>

#include "game/GameState.hpp"
#include "support/SceneDump.hpp"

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

struct Dumped : SceneDump {
    Dumped(SceneDump dump) : SceneDump(std::move(dump)) {}
    const Json& Shell() const { return Component("pillbug", "ShellGoombaController"); }
    const Json& Grabber() const { return Component("grabby", "Grabby"); }
};

class ObjectsDemoScenarioTest : public SceneScenarioTest {
protected:
    void SetUp() override { Start("ObjectsDemo", kRun); }
    static int Coins() { return QV::GameState::instance->gameData.coins; }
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
