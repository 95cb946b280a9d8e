/*
 * Checks that a checkpoint fires once for the player, stores the score, raises its flag and mutes
 * the music during its jingle. A kinematic walker plays the visitor: it spends a frame at x 6 and
 * is then moved onto the trigger at x 10, so the touch begins at a known frame. The touch sets the
 * checkpoint's hit flag and fills in GameState; when a HUD exists, the music's tempMute follows as
 * well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/BGMController.hpp"
#include "game/GameState.hpp"
#include "objects/CheckpointController.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/ZoneTestSupport.hpp"
#include "ui/UIGameSceneController.hpp"

using namespace zonetest;
using QV::CheckpointController;
using QV::GameState;

namespace {

// Has to match the clip length built in MakeCheckpoint, since the mute times are worked out from
// it.
constexpr float kJingle = 3; // s

// A checkpoint at x = 10 with its flag, the game state and a walker to touch it.
class CheckpointTest : public ::testing::Test {
protected:
    CheckpointTest()
        : state(w.engine.CreateObject("GameState").AddComponent<GameState>()),
          flagObj(w.engine.CreateObject("Flag")),
          checkpoint(MakeCheckpoint())
    {
    }
    CheckpointController& MakeCheckpoint()
    {
        SceneObject& obj = w.engine.CreateObject("Checkpoint");
        obj.transform().SetPosition({10, 0, 0});
        auto& box = obj.AddComponent<BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({0.6f, 1.2f});
        flagObj.transform().SetParent(&obj.transform(), false);
        flagObj.transform().SetLocalPosition({0, 0.2f, 0});
        auto& cp = obj.AddComponent<CheckpointController>();
        cp.flag = &flagObj;
        cp.ID = 3;
        // Three seconds of silent samples: only the clip's length matters to the tests.
        cp.hitSound.asset = std::make_shared<AudioClip>("jingle", std::vector<float>(AudioClip::kSampleRate * 3, 0.f),
                                                        false);
        return cp;
    }
    SceneObject& Walker(const char* tag)
    {
        // The start is 4 units from the checkpoint, far outside its 0.6 wide box. The collision
        // type is Player whatever the tag, so the tag alone tells visitors apart.
        SceneObject& obj = w.Mover({6, 0.3f}, ::CollisionType::Player, tag);
        obj.tag = tag;
        obj.AddComponent<RigidBody>().bodyType = RigidBody::BodyType::Kinematic;
        return obj;
    }
    float FlagY() const { return flagObj.transform().localPosition().y; }
    // A player walker reaches the checkpoint after a frame away from it.
    void PlayerWalksOntoCheckpoint()
    {
        SceneObject& hero = Walker("Player");
        w.Frames(1);
        hero.transform().SetPosition({10, 0.3f, 0});
        w.Frames(1);
    }

    // Members are built in this order: MakeCheckpoint uses the world and flagObj, so both must
    // stay above checkpoint. The folder comes first so that it outlives the world.
    TempDataFolder folder;
    ZoneWorld w;
    GameState& state;
    SceneObject& flagObj;
    CheckpointController& checkpoint;
};

} // namespace

TEST_F(CheckpointTest, FiresOnceForThePlayerAndKeepsTheScoreOfThatMoment)
{
    SceneObject& hero = Walker("Player");
    w.Frames(2);
    state.current_score = 7;
    hero.transform().SetPosition({10, 0.3f, 0});
    w.Frames(2);
    EXPECT_TRUE(checkpoint.hit);
    EXPECT_TRUE(state.checkpointReached);
    EXPECT_EQ(state.checkpointID, 3);
    EXPECT_EQ(state.checkpoint_score, 7);
    EXPECT_EQ(checkpoint.gameObject().GetComponent<BoxCollider>(), nullptr) << "the zone is gone";

    state.current_score = 12;
    // Cleared by hand so that a second firing would show. The second visit must leave this false
    // and the stored score at 7, not 12.
    state.checkpointReached = false;
    hero.transform().SetPosition({6, 0.3f, 0});
    w.Frames(2);
    hero.transform().SetPosition({10, 0.3f, 0});
    w.Frames(2);
    EXPECT_EQ(state.checkpoint_score, 7);
    EXPECT_FALSE(state.checkpointReached);
}

TEST_F(CheckpointTest, OnlyThePlayerTagFiresIt)
{
    SceneObject& enemy = Walker("Enemy");
    w.Frames(1);
    enemy.transform().SetPosition({10, 0.3f, 0});
    w.Frames(2);
    EXPECT_FALSE(checkpoint.hit);
    EXPECT_FALSE(state.checkpointReached);
    // A visitor with the wrong tag must not use up the trigger, or the player could no longer fire
    // it.
    EXPECT_NE(checkpoint.gameObject().GetComponent<BoxCollider>(), nullptr);
}

TEST_F(CheckpointTest, FlagRisesItsOffsetAtItsSpeedThenStops)
{
    const float startY = FlagY();
    PlayerWalksOntoCheckpoint();
    ASSERT_TRUE(checkpoint.hit);
    w.Seconds(1);
    EXPECT_NEAR(FlagY() - startY, 0.5f, 0.02f);
    w.Seconds(1.5f);
    const float raised = FlagY() - startY;
    EXPECT_GE(raised, checkpoint.raiseOffset);
    // The flag moves in whole frame steps until it has reached the offset, so it may overshoot by
    // at most one step; 1e-4 covers rounding.
    EXPECT_LT(raised, checkpoint.raiseOffset + checkpoint.raiseSpeed * ZoneWorld::kFrame + 1e-4f);
    EXPECT_FALSE(checkpoint.IsRunning("RaiseFlag"));
}

TEST_F(CheckpointTest, TheHudMutesTheMusicUntilOneSecondAfterTheJingle)
{
    auto& music = w.engine.CreateObject("Music").AddComponent<QV::BGMController>();
    w.engine.CreateObject("HUD").AddComponent<QV::UIGameSceneController>();
    // A precondition: this test relies on sound effects being switched on.
    ASSERT_TRUE(state.gameData.SFX);
    PlayerWalksOntoCheckpoint();
    ASSERT_TRUE(checkpoint.hit);
    EXPECT_TRUE(music.tempMute);
    // Looks 0.1 s before the unmute is due, and the next wait ends 0.1 s after it.
    w.Seconds(kJingle + CheckpointController::kUnmuteAfterJingle - 0.1f);
    EXPECT_TRUE(music.tempMute);
    w.Seconds(0.2f);
    EXPECT_FALSE(music.tempMute);
}

TEST_F(CheckpointTest, WithoutHudTheJingleStillPlaysOut)
{
    PlayerWalksOntoCheckpoint();
    ASSERT_TRUE(checkpoint.hit);
    w.Seconds(kJingle + CheckpointController::kUnmuteAfterJingle + 0.1f);
    // The delayed call has run and is no longer pending, even with no HUD or music object in the
    // scene.
    EXPECT_FALSE(checkpoint.IsInvoking("UnmuteBGM"));
}
