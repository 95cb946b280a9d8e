/*
 * Loads a scene, asks GameHost::PlacePlayer for a new position and checks both outcomes: a scene
 * with a player moves it and the camera follows, while one without returns false and fills in the
 * reason. The scene has to be loaded before the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameHost.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/render/Camera.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

// --spawn: a level maker starts the level at the object they are working on.
TEST(SpawnTest, ThePlayerStartsWhereTheMakerAskedAndTheCameraGoesWithIt)
{
    TempDataFolder folder;
    LogCapture log;
    GameHost host({});
    std::string error;
    ASSERT_TRUE(host.LoadScene("Level1", error)) << error;
    SceneObject* player = host.engine().FindWithTag(Tags::Player);
    ASSERT_NE(player, nullptr);
    const Vector3 start = player->transform().position();
    // Far enough from the start that a player left where it was would miss the 1 unit tolerance
    // below.
    const Vector2 spawn{start.x + 40, start.y + 2};
    ASSERT_TRUE(host.PlacePlayer(spawn, error)) << error;
    host.RunFrames(60);
    const Vector3 at = player->transform().position();
    EXPECT_NEAR(at.x, spawn.x, 1.0) << "standing (or fallen) where it was put";
    // Only an upper limit, because the player may fall during the 60 frames.
    EXPECT_LT(at.y, spawn.y + 0.5);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(std::fabs(camera->gameObject().transform().position().x - at.x), 8.f) << "the camera follows";
}

TEST(SpawnTest, ASceneWithoutAPlayerRefusesTheSpawnWithAReason)
{
    TempDataFolder folder;
    LogCapture log;
    GameHost host({});
    std::string error;
    ASSERT_TRUE(host.LoadScene("MainMenu", error)) << error;
    EXPECT_FALSE(host.PlacePlayer({3, 2}, error));
    EXPECT_EQ(error, "the scene 'MainMenu' has no player to place");
}
