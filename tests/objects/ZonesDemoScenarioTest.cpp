/*
 * Replays one scripted run through the ZonesDemo scene and compares dumps taken at chosen frames
 * with what its zones, checkpoint and flag pole should have done by then. The frame numbers rise
 * within the test because each RunTo continues the same run, so a change to the script or to the
 * player's speed shifts what all later dumps show. A second test loads the scene again with the
 * game state asking for a restart at the checkpoint.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameState.hpp"
#include "support/SceneDump.hpp"

namespace {

using Json = nlohmann::json;

// Hold right all the way; hop up the two stairs; jump at the pole, whose
// base block stops a player who only walks.
const char* const kRunToThePole = R"(
5 down Right
380 down Up
392 up Up
410 down Up
422 up Up
440 down Up
452 up Up
470 down Up
482 up Up
500 down Up
512 up Up
530 down Up
542 up Up
560 down Up
572 up Up
590 down Up
602 up Up
620 down Up
632 up Up
650 down Up
662 up Up
680 down Up
692 up Up
710 down Up
722 up Up
740 down Up
752 up Up
1440 down Up
1452 up Up
1480 down Up
1492 up Up
)";

constexpr float kPoleX = 100.2f;          // units, the FlagPole in the scene
constexpr float kCheckpointX = 78;        // units, the Checkpoint in the scene
// With the pole at 100.2 this puts the sliding player at x 99.9.
constexpr float kPoleGrabOffset = 0.3f;   // units left of the pole while sliding
constexpr float kWalkOffSpeed = 2;        // units/s once the flag is down
constexpr long long kGrabbedBy = 1500;    // frames: the pole is grabbed before this
constexpr long long kFlagDownBy = 1700;   // frames: two seconds later the flag is down

class ZonesDemoScenarioTest : public SceneScenarioTest {
protected:
    void SetUp() override { Start("ZonesDemo", kRunToThePole); }
};

} // namespace

TEST_F(ZonesDemoScenarioTest, RunThroughEveryZoneToThePoleAndWalkOffAfterTheFlag)
{
    // The first scripted hop comes at frame 380, so up to here the player has only walked right,
    // from frame 5 on.
    SceneDump behind = RunTo(255);
    EXPECT_EQ(behind.Component("player", "SpriteRenderer")["sortingLayer"], "Ground") << "PushToBack";

    SceneDump early = RunTo(400);
    EXPECT_TRUE(early.Object("brick0")["active"].get<bool>()) << "EnableObjects showed the bricks";
    EXPECT_TRUE(early.Object("qbox0")["active"].get<bool>()) << "the check coin is shown, so the boxes came";
    EXPECT_EQ(early.Component("player", "SpriteRenderer")["sortingLayer"], "Player") << "BringToFront";
    EXPECT_TRUE(early.Component("moveMax", "SetCameraMax")["running"].get<bool>());

    // Twelve of the thirteen hops, 30 frames apart from frame 380, have been pressed by now.
    SceneDump high = RunTo(720);
    EXPECT_FALSE(high.Has("scrollUp")) << "EnableVerticalScroll removes its zone";
    EXPECT_TRUE(high.Component("camera", "FollowTarget")["scrollVertically"].get<bool>());
    EXPECT_GT(high.Object("camera")["position"][1].get<double>(), 6) << "the camera climbed with the player";

    // The last jump key is released at frame 1492. From here on the script adds no input, though
    // Right is still held.
    SceneDump sliding = RunTo(kGrabbedBy);
    const Json& rider = sliding.Component("player", "Player");
    ASSERT_TRUE(rider["goingDownFlagPole"].get<bool>()) << "the pole was not reached";
    EXPECT_FALSE(rider["hitFlagPoleBlock"].get<bool>());
    EXPECT_NEAR(sliding.Object("player")["position"][0].get<double>(), kPoleX - kPoleGrabOffset, 1e-3);
    EXPECT_TRUE(sliding.Component("flagPole", "FlagPoleController")["loweringFlag"].get<bool>());
    EXPECT_FALSE(sliding.Has("lookAhead"));
    EXPECT_FALSE(sliding.Has("centre"));
    EXPECT_TRUE(sliding.Component("checkpoint", "CheckpointController")["hit"].get<bool>());
    EXPECT_EQ(sliding.Component("gameState", "GameState")["checkpointID"], 1);

    SceneDump down = RunTo(kFlagDownBy);
    const Json& walker = down.Component("player", "Player");
    EXPECT_TRUE(walker["hitFlagPoleBlock"].get<bool>());
    EXPECT_FALSE(walker["isDead"].get<bool>());
    EXPECT_EQ(walker["velocity"][0].get<double>(), kWalkOffSpeed);
    // Both objects must exist before their positions are read. The positions are then compared
    // without a tolerance, so the flag has to stop exactly on its end mark.
    ASSERT_TRUE(down.Has("flagPole/flag") && down.Has("flagPole/flagEnd"));
    EXPECT_EQ(down.Object("flagPole/flag")["position"], down.Object("flagPole/flagEnd")["position"]);
    const double x = down.Object("player")["position"][0].get<double>();
    EXPECT_GT(x, kPoleX);

    // 60 frames are one second, so the distance walked equals the speed: 2 units, give or take
    // 0.05.
    SceneDump later = RunTo(kFlagDownBy + 60);
    EXPECT_NEAR(later.Object("player")["position"][0].get<double>() - x, kWalkOffSpeed, 0.05)
        << "one second of walking right, through the camera's edge";
}

TEST_F(ZonesDemoScenarioTest, ARestartFromTheCheckpointStartsThePlayerThereAndRemovesIt)
{
    // Lets the scene start, so that the game state has set `instance`.
    RunTo(2);
    auto* state = QV::GameState::instance;
    ASSERT_NE(state, nullptr);
    // Both fields are set before the load, because the scene acts on them as it starts.
    state->restartFromCheckpoint = true;
    state->checkpointID = 1;
    std::string error;
    ASSERT_TRUE(host.LoadScene("ZonesDemo", error)) << error;
    ASSERT_TRUE(host.SetInputScriptText("", error)) << error;
    host.RunFrames(2);
    SceneDump restarted{Json::parse(host.Dump())};

    EXPECT_EQ(QV::GameState::instance, state) << "the first game state lives on";
    // The request is used up by the load that served it.
    EXPECT_FALSE(state->restartFromCheckpoint);
    EXPECT_TRUE(state->checkpointReached);
    EXPECT_NEAR(restarted.Object("player")["position"][0].get<double>(), kCheckpointX, 1e-3);
    EXPECT_FALSE(restarted.Has("checkpoint")) << "that checkpoint cannot fire again";
}
