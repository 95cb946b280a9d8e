/*
 * Checks ground that falls when stepped on, the look and breaking of ground tiles, and the change
 * test behind the ground generator. The fixture puts the player on a trap, so the countdown has
 * already begun when a test starts. From there the trap waits fallDT, falls with its rider, and
 * lets go of the player on a jump. The tile and generator tests need no such level and build what
 * they use themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects/BrickPartController.hpp"
#include "objects/GroundController.hpp"
#include "objects/GroundGenerator.hpp"
#include "objects/GroundTileController.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LevelTestWorld.hpp"

using QV::GroundController;

namespace {

// Solid ground up to x 2, then falling ground (top at y 1.2) from the game's
// template up to x 3.8, and solid ground again after it.
class FallingGroundTest : public ::testing::Test {
protected:
    FallingGroundTest()
    {
        w.Span(-10, 0, 2, 1.2f);
        w.Span(3.8f, 0, 20, 1.2f);
        // The trap fills the gap from 2 to 3.8 around its centre at 2.9. Its centre at y 0.6 and
        // top at 1.2 make it level with the solid ground on both sides.
        ground = &w.Make<GroundController>("FallingGround", {2.9f, 0.6f});
        ground->fallDT = 1;
        player = &w.MakePlayer({2.9f, 1.2f});
        // Enough for the player to touch the trap, so every test of this fixture starts with the
        // fall already triggered.
        w.Frames(2);
    }
    float GroundY() const { return ground->transform().position().y; }
    float Feet() const { return player->transform().position().y; }

    LevelTestWorld w;
    GroundController* ground = nullptr;
    QV::Player* player = nullptr;
};

} // namespace

TEST_F(FallingGroundTest, SteppingOnItWaitsFallDtThenItFallsAt10WithThePlayerOnIt)
{
    EXPECT_TRUE(ground->startedFalling) << "standing on it started the fall";
    EXPECT_EQ(ground->player.get(), player);
    // The fixture's two frames count towards the delay too, so this wait stops just short of 1 s.
    w.Seconds(0.95f);
    EXPECT_FLOAT_EQ(GroundY(), 0.6f) << "still for fallDT";
    w.Seconds(0.55f);
    // About half a second of falling at 10 units/s²: some 1.25 units down.
    EXPECT_NEAR(GroundY(), 0.6f - 0.5f * 10 * 0.5f * 0.5f, 0.15f);
    EXPECT_NEAR(Feet(), GroundY() + 0.6f, 0.02f) << "carried down, standing on it";
    EXPECT_FALSE(player->isDead);
}

TEST_F(FallingGroundTest, JumpingOffDetachesThePlayerAndLandingAgainDoesNotReattach)
{
    // Longer than fallDT, so the player jumps from ground that is already moving.
    w.Seconds(1.1f);
    w.Press(Key::Up);
    w.Frames(1);
    w.Release(Key::Up);
    EXPECT_EQ(ground->player.get(), nullptr) << "the jump let go";
    // Letting go also removes the ground's subscription to the jump, so later jumps no longer
    // reach it.
    EXPECT_FALSE(player->jumpDelegate().HasSubscribers());
    w.Press(Key::Right);
    w.Seconds(1);
    w.Release(Key::Right);
    EXPECT_FALSE(player->isDead) << "jumped to the solid ground";
    EXPECT_GT(player->transform().position().x, 3.8f);
    EXPECT_LT(GroundY(), -3) << "fell on alone";
    EXPECT_EQ(ground->player.get(), nullptr);
}

TEST_F(FallingGroundTest, AFallWithoutARiderStartsOnceAndGroundThatIsNotATrapStaysPut)
{
    LevelTestWorld level;
    auto& trap = level.Make<GroundController>("FallingGround", {0, 0.6f});
    auto& plain = level.Make<GroundController>("FallingGround", {5, 0.6f});
    // Set before the first frame, because the player stands on this ground from the start.
    plain.fallsWhenTouched = false;
    QV::Player& p = level.MakePlayer({5, 1.2f});
    level.Frames(2);
    EXPECT_FALSE(plain.startedFalling);

    trap.fallDT = 0;
    trap.StartFalling(); // a piano landed on it
    // The first call had no rider, and this one is ignored as a whole, so the player it passes is
    // not attached.
    trap.StartFalling(p);
    EXPECT_TRUE(trap.active) << "at once with no delay";
    EXPECT_EQ(trap.player.get(), nullptr) << "a second start changes nothing";
    level.Seconds(0.5f);
    EXPECT_LT(trap.transform().position().y, 0);
    EXPECT_FLOAT_EQ(plain.transform().position().y, 0.6f);
    trap.Break();
    EXPECT_TRUE(trap.isActiveAndEnabled()) << "falling ground is not smashed";
}

TEST(GroundTile, TheLookFollowsIndexAndTileSetAndABreakGivesFourPiecesOfItsTileSet)
{
    LevelTestWorld w;
    w.Make("LevelDebris", {0, 0});
    struct Case {
        int tileset, index;
        const char* sprite;
    };
    // Tile set and index choose the sprite together. An index outside the known ones, such as 2 or
    // -1, gives an empty sprite name and no failure.
    const std::vector<Case> cases = {
        {1, 0, "ground_top"}, {1, 1, "ground_fill"}, {2, 1, "hard_block"}, {1, 2, ""}, {1, -1, ""}};
    for (const Case& c : cases) {
        auto& tile = w.Make<QV::GroundTileController>("GroundTile", {0, 5});
        // Comes before SetTileIndex, which picks the sprite at once from both values; no frame
        // runs before the check.
        tile.tileset = c.tileset;
        tile.SetTileIndex(c.index);
        EXPECT_EQ(tile.spriteRenderer->sprite.name, c.sprite) << c.tileset << "/" << c.index;
    }
    auto& tile = w.Make<QV::GroundTileController>("GroundTile", {3, 5});
    tile.tileset = 3;
    Ref<SceneObject> alive = &tile.gameObject();
    w.Frames(1);
    tile.Break();
    w.Frames(1);
    EXPECT_FALSE(alive);
    auto parts = w.engine.FindObjectsOfType<QV::BrickPartController>();
    ASSERT_EQ(parts.size(), 4u);
    // The pieces take tile set 3 from the broken tile, not from a default.
    for (auto* part : parts) EXPECT_EQ(part->tileset(), 3);
}

TEST(GroundGeneratorRecords, RefreshAnswersWhetherTheResultChanged)
{
    using QV::GroundGeneratorInfo;
    using QV::GroundGeneratorResult;
    QV::GroundGenerator gen;
    // Only the addresses of these two matter: they stand for two different parents.
    const int parentA = 0, parentB = 0;
    // Works on the same gen.lastResult each time, so every call is compared with what the one
    // before it left, and the order of the checks matters.
    const auto refresh = [&](const void* parent, float width, float height) {
        return QV::Regenerator<GroundGeneratorInfo>::Refresh(parent, gen.lastResult, GroundGeneratorInfo{width, height});
    };
    EXPECT_TRUE(refresh(&parentA, 4, 1)) << "no result yet";
    EXPECT_FALSE(refresh(&parentA, 4, 1)) << "unchanged";
    EXPECT_TRUE(refresh(&parentA, 5, 1)) << "wider";
    EXPECT_TRUE(refresh(&parentA, 5, 2)) << "taller";
    // The size is still 5 by 2, so only the new parent can make this true.
    EXPECT_TRUE(refresh(&parentB, 5, 2)) << "a new parent gets a fresh result";
    EXPECT_EQ(gen.lastResult->Parent, &parentB);

    const GroundGeneratorInfo info{5, 2};
    EXPECT_TRUE(info.Equals(&*gen.lastResult->Result));
    EXPECT_FALSE(info.Equals(nullptr));
    QV::Regenerator<GroundGeneratorInfo> base;
    // The base class has no update of its own and reports no change.
    EXPECT_FALSE(base.UpdateResult(info));
}
