/*
 * Plays the ending of the game with a real player on a flat floor: one zone sends it walking to
 * the right, a second stops it under a heart, drops a piano and later loads the main menu. SetUp
 * leaves the player in the state that follows the goal pole, and Zone places a configured
 * EndOfGame in its path. The tests then run frames until the walk reaches a zone, and check
 * player, props and scene at chosen times.
 */
#include <gtest/gtest.h>

#include "game/GameComponents.hpp"
#include "game/GameState.hpp"
#include "motion/MotionComponents.hpp"
#include "motion/Player.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/render/RenderComponents.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/CourseComponents.hpp"
#include "triggers/EndOfGame.hpp"
#include "triggers/ZoneTestSupport.hpp"
#include "ui/GameUIComponents.hpp"

using namespace zonetest;
using QV::EndOfGame;
using QV::Player;

namespace {

constexpr float kGroundTop = 1.2f; // units: the course's walking surface
constexpr int kMaxFrames = 600;     // a walk that takes longer has gone wrong

// A player standing on a long floor, as the goal pole leaves it: the flag is
// down and it walks right on its own.
class EndOfGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The component kinds are registered before the player is instantiated and before the
        // ending loads its scene.
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterMotionComponents();
        RegisterCourseComponents();
        QV::RegisterGameComponents();
        QV::RegisterGameUIComponents(); // the menu the ending returns to
        w.engine.CreateObject("GameState").AddComponent<QV::GameState>();
        SceneObject& floor = w.engine.CreateObject("Floor");
        floor.tag = "Ground";
        floor.SetLayer(Layers::NameToLayer("Ground"));
        // The floor is 1 unit thick, so its centre lies half a unit below the walking surface, at
        // y 0.7. It is 60 wide and reaches from x -10 to 50, under all the zones used here.
        floor.transform().SetPosition({20, kGroundTop - 0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({60, 1});
        SceneObject* obj = w.engine.Instantiate("Player", {1, kGroundTop, 0});
        // A failed assertion here ends SetUp, and the test body is then not run with a null
        // player.
        ASSERT_NE(obj, nullptr);
        player = obj->GetComponent<Player>();
        w.Frames(10); // settle on the floor
        // These are set after the settling frames, so the walk starts from a player already at
        // rest on the floor.
        player->ignoreInput = true;
        player->goingDownFlagPole = true;
        player->hitFlagPoleBlock = true;
    }

    EndOfGame& Zone(float x, int step)
    {
        auto& zone = w.Zone<EndOfGame>({x, kGroundTop + 0.5f}, [&](EndOfGame& z) {
            z.step = step;
            z.pullCount = 1;
            z.clip.Set("ending");
            z.cheer.Set("checkpoint");
            // Only a step 2 zone gets the props; heart and piano stay null in a test that places
            // step 1 alone.
            if (step == 2) {
                heart = &w.engine.CreateObject("Heart");
                piano = &w.engine.CreateObject("Piano");
                heart->SetActive(false);
                piano->SetActive(false);
                z.heart = heart;
                z.piano = piano;
            }
        });
        return zone;
    }
    float X() const { return player->transform().position().x; }

    TempDataFolder folder;
    ZoneWorld w;
    Player* player = nullptr;
    SceneObject* heart = nullptr;
    SceneObject* piano = nullptr;
};

TEST_F(EndOfGameTest, StepOneSendsThePlayerRightAtTwoUnitsPerSecond)
{
    Zone(3, 1);
    // Half a unit past the zone's centre the player has been inside it, so its effect can be
    // checked.
    for (int i = 0; i < kMaxFrames && X() < 3.5f; ++i) w.Frames(1);
    ASSERT_GE(X(), 3.5f) << "the walk off the pole reached the zone";
    EXPECT_FALSE(player->goingDownFlagPole) << "the pole ride is over";
    EXPECT_FALSE(player->hitFlagPoleBlock);
    // The distance is measured from here, after the zone has taken over, so the walk off the pole
    // does not count.
    float from = X();
    w.Seconds(2);
    EXPECT_NEAR(X() - from, 2 * EndOfGame::kWalkSpeed, 0.05f);
    EXPECT_FLOAT_EQ(player->velocity.x, EndOfGame::kWalkSpeed);
    EXPECT_EQ(player->currentAnim, player->RUN);
}

TEST_F(EndOfGameTest, StepTwoStopsUnderTheHeartThenDropsThePianoAndLeaves)
{
    Zone(3, 1);
    Zone(6, 2);
    // One frame gets the walk going first, because the loop below ends as soon as velocity.x is 0.
    w.Frames(1);
    // The loop ends when the player stops or reaches x 10, well past the second zone at 6; the
    // assertion after it tells the two apart.
    for (int i = 0; i < kMaxFrames && player->velocity.x != 0 && X() < 10; ++i) w.Frames(1);
    ASSERT_LT(X(), 10) << "zone 2 stopped the walk";
    float stoppedAt = X();
    EXPECT_TRUE(heart->activeSelf());
    EXPECT_FALSE(piano->activeSelf());
    EXPECT_EQ(player->currentAnim, player->IDLE);

    // The two waits bracket the five seconds: no piano after 4.8 s, and the piano there after 5.1
    // s.
    w.Seconds(4.8f);
    EXPECT_FALSE(piano->activeSelf()) << "five seconds under the heart first";
    w.Seconds(0.3f);
    EXPECT_TRUE(piano->activeSelf());
    EXPECT_EQ(player->deathSoundClip.name, "checkpoint") << "the piano's victim cheers";
    EXPECT_NEAR(X(), stoppedAt, 0.01f);

    // This brings the time since the stop to about 15.7 s, and the next wait to 16.1 s, so the
    // scene change must fall between them.
    w.Seconds(10.6f);
    EXPECT_NE(w.engine.sceneName(), "MainMenu") << "the ending layer stays ten seconds";
    w.Seconds(0.4f);
    EXPECT_EQ(w.engine.sceneName(), "MainMenu");
}

TEST_F(EndOfGameTest, AZoneEnteredByAnythingButThePlayerDoesNothing)
{
    EndOfGame& zone = Zone(30, 2);
    SceneObject& crate = w.Mover({30, kGroundTop + 0.5f}, ::CollisionType::Enemy, "Crate");
    // Run is called directly with the crate as the entering body, so the check does not depend on
    // a collision being reported.
    zone.collidingEntity = &crate;
    zone.Run();
    EXPECT_FALSE(heart->activeSelf());
    EXPECT_FALSE(zone.player);
}

} // namespace
