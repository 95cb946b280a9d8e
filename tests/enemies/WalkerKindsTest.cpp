#include <gtest/gtest.h>

#include <vector>

#include "enemies/RoundGoombaController.hpp"
#include "motion/Player.hpp"
#include "objects/GroundTileController.hpp"
#include "support/LevelTestWorld.hpp"
#include "triggers/ActivateAfterDelay.hpp"

using QV::RoundGoombaController;

// The walker kinds a level places besides the plain walker: the one that dozes
// before it starts and the giant acorn that smashes through breakable ground.

TEST(SleepyWalker, StandsStillForItsDozeWithThePlayerBesideItThenWalksLeft)
{
    LevelTestWorld w;
    w.Span(-20, -1, 40, 0);
    QV::Player& player = w.MakePlayer({1, 0});
    player.SetEnabled(false);
    auto& walker = w.Make<RoundGoombaController>("SleepyWalker", {6, 0});
    const auto* delayed = walker.gameObject().GetComponent<QV::ActivateAfterDelay>();
    ASSERT_NE(delayed, nullptr);
    const float doze = delayed->delay;
    ASSERT_GT(doze, 1) << "a doze a player can see";

    w.Seconds(doze - 0.2f);
    EXPECT_FLOAT_EQ(walker.transform().position().x, 6) << "the player is near, yet it sleeps";
    EXPECT_FALSE(player.isDead);
    w.Seconds(1.2f);
    EXPECT_LT(walker.transform().position().x, 5.5f) << "awake, it walks at the player";
    EXPECT_TRUE(walker.active);
}

TEST(GiantAcorn, FallsStraightThroughTheGroundTilesUnderItAndLeavesTheOthers)
{
    LevelTestWorld w;
    w.Make("LevelDebris", {0, 0});
    // A pit from x 0 to 3 floored with five ground tiles, their tops at y 0;
    // the acorn (1.2 wide) stands over the middle one and half of each beside it.
    w.Span(-20, -1, 0, 0);
    w.Span(3, -1, 20, 0);
    std::vector<Ref<SceneObject>> tiles;
    for (float x : {0.3f, 0.9f, 1.5f, 2.1f, 2.7f}) tiles.emplace_back(&w.Make("GroundTile", {x, -0.3f}));
    Ref<SceneObject> acorn = &w.Make("GiantAcorn", {1.5f, 4});

    w.Seconds(0.5f);
    ASSERT_TRUE(acorn);
    EXPECT_FLOAT_EQ(acorn->transform().position().x, 1.5f) << "it drops straight down";
    w.Seconds(2);
    const bool standing[] = {true, false, false, false, true};
    for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(static_cast<bool>(tiles[i]), standing[i]) << "tile " << i;
    EXPECT_FALSE(acorn) << "fell out of the level";
}
