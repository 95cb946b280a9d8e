/*
 * Checks how a player and a GameState act on each other: a restart moves the player to the
 * checkpoint and uses it up, and a death costs one life that reaches the save file. The fixture
 * makes the GameState before the player. The tests prepare the restart flag or the slot before the
 * first frame, because the player takes up the checkpoint in that frame.
 */
#include <gtest/gtest.h>

#include "MotionTestWorld.hpp"
#include "game/GameState.hpp"
#include "motion/Controller2D.hpp"
#include "motion/Player.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

namespace {

using QV::GameState;
using QV::Player;

// A player with a game state beside it, saving into a folder of its own.
class PlayerGameStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = &world.engine.CreateObject("GameState").AddComponent<GameState>();
        world.AddSpan("Ground", -10, -1, 10, 0);
    }
    Player& MakePlayer(Vector2 feet)
    {
        world.engine.BeginConstruction();
        SceneObject& o = world.engine.CreateObject("Player");
        o.transform().SetPosition(feet);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = {0.45f, 0.56f};
        box.offset = {0, 0.28f};
        o.AddComponent<Controller2D>().collisionMask = LayerMask::Of({"Ground"});
        Player& p = o.AddComponent<Player>();
        world.engine.EndConstruction(true);
        return p;
    }

    // Declared before the world, so it is built first and destroyed last, and the folder outlasts
    // everything in the engine.
    TempDataFolder folder;
    MotionTestWorld world;
    GameState* state = nullptr;
};

TEST_F(PlayerGameStateTest, ARestartFromTheCheckpointStartsThereAndUsesItUp)
{
    Ref<SceneObject> checkpoint = &world.engine.CreateObject("Checkpoint");
    checkpoint->transform().SetPosition({5, 0});
    state->restartFromCheckpoint = true;
    Player& p = MakePlayer({0, 0});
    // Set after construction has ended but before the first frame, which is where the player acts
    // on it.
    p.checkpoint = checkpoint;
    world.Frames(1);

    EXPECT_NEAR(p.transform().position().x, 5, 1e-4f);
    EXPECT_FALSE(state->restartFromCheckpoint);
    EXPECT_TRUE(state->checkpointReached);
    EXPECT_FALSE(checkpoint); // gone at the end of the frame
}

TEST_F(PlayerGameStateTest, WithoutARestartTheCheckpointStays)
{
    SceneObject& checkpoint = world.engine.CreateObject("Checkpoint");
    checkpoint.transform().SetPosition({5, 0});
    Player& p = MakePlayer({0, 0});
    p.checkpoint = &checkpoint;
    world.Frames(1);

    EXPECT_NEAR(p.transform().position().x, 0, 1e-4f);
    EXPECT_FALSE(state->checkpointReached);
    EXPECT_TRUE(checkpoint.IsAlive());
}

TEST_F(PlayerGameStateTest, DyingTakesOneLifeOnceAndSaves)
{
    state->currentSlot().Use();
    Player& p = MakePlayer({0, 0});
    world.Frames(1);
    const int lives = state->currentSlot().lives;
    LogCapture log;
    p.Die();
    // The second call must change nothing: the life count drops by one, and the log holds a single
    // level_fail line.
    p.Die();
    EXPECT_EQ(state->currentSlot().lives, lives - 1);
    // A death in the course reports the last level started: level 1 after launch.
    EXPECT_EQ(log.Count(Log::Level::Info, "level_fail level_index=1"), 1);

    GameState::instance = nullptr; // read the file back as a fresh game would
    GameState& reread = world.engine.CreateObject("Reread").AddComponent<GameState>();
    EXPECT_EQ(reread.currentSlot().lives, lives - 1);
}

} // namespace
