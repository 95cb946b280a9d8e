/*
 * Follows one enemy through its whole life between two blocks: asleep with the player far off,
 * woken by a touch that kills the player, then pacing to and fro.
 */
#include <gtest/gtest.h>

#include "enemies/DuckController.hpp"
#include "enemies/EnemyFlagpoleController.hpp"
#include "support/LevelTestWorld.hpp"

using QV::EnemyFlagpoleController;

TEST(EnemyFlagpole, SitsStillUntilThePlayerTouchesItThenKillsAndWalksLeftBetweenBlocks)
{
    LevelTestWorld w;
    w.Span(-20, -1, 60, 0);
    w.Span(1, 0, 1.6f, 0.6f, "Block");
    w.Span(4.4f, 0, 5, 0.6f, "Block");
    auto& enemy = w.Make<EnemyFlagpoleController>("EnemyFlagpole", {3, 0});
    QV::Player& player = w.MakePlayer({8, 0});
    w.Seconds(1);
    EXPECT_FALSE(enemy.active);
    EXPECT_FLOAT_EQ(enemy.transform().position().x, 3);

    // Puts the player straight into the enemy, so contact and not distance wakes it.
    player.transform().SetPosition({3.3f, 0});
    w.Frames(3);
    EXPECT_TRUE(player.isDead);
    EXPECT_TRUE(enemy.active);
    w.Seconds(1);
    EXPECT_NEAR(enemy.transform().position().x, 2, 0.1f) << "left at 1 unit/s";
    w.Seconds(1);
    // The gap runs from x 1.6 to 4.4.
    EXPECT_EQ(enemy.direction, 1) << "turned at the left block";
    w.Seconds(3);
    EXPECT_EQ(enemy.direction, -1) << "and at the right one " << enemy.transform().position().x;
}
