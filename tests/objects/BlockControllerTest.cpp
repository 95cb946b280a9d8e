/*
 * Tests blocks and spikes built from the game's templates: which touches kill the player, how a
 * spiked block slides its spikes out, which blocks Break or a super player smashes, and when free
 * spikes drop. Some tests reach a block through play, by moving a player into it; others call its
 * methods directly and then step frames so that animation and destruction take effect. Objects
 * that may be destroyed on the way are held in a Ref, which tests false once its object is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/BlockController.hpp"
#include "objects/BrickPartPool.hpp"
#include "objects/SpikesController.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/CountingZone.hpp"
#include "support/LevelTestWorld.hpp"
#include "triggers/AmbitTriggerController.hpp"

using QV::BlockController;

namespace {

// Ground with its top at y 0, the debris pool, blocks from the game's templates.
class BlockTest : public ::testing::Test {
protected:
    BlockTest()
    {
        w.Span(-20, -1, 60, 0);
        w.Make("LevelDebris", {0, 0});
    }
    static Vector3 Local(const Ref<SceneObject>& o) { return o->transform().localPosition(); }

    LevelTestWorld w;
};

} // namespace

// Touching a spiked block kills from any side.
TEST_F(BlockTest, TouchingASpikedBlockFromAnySideKillsThePlayerAndBaresItsSpikes)
{
    struct Case {
        const char* what;
        Vector2 feet;
        // Key::Shoot stands for no walking key; the loop below does not press it.
        Key key;
        bool jump;
        Vector2 block;
    };
    const std::vector<Case> cases = {
        {"walking into its side", {2, 0}, Key::Right, false, {4, 0.3f}},
        {"landing on it", {4, 2}, Key::Shoot, false, {4, 0.3f}},
        {"jumping into it from below", {4, 0}, Key::Shoot, true, {4, 1.5f}},
        {"walking into its other side", {6, 0}, Key::Left, false, {4, 0.3f}},
    };
    for (const Case& c : cases) {
        // A world for each case, since a dead player and bared spikes would spoil the next one.
        LevelTestWorld level;
        level.Span(-20, -1, 60, 0);
        auto& block = level.Make<BlockController>("SpikedBlock", c.block);
        QV::Player& player = level.MakePlayer(c.feet);
        level.Frames(1);
        if (c.key != Key::Shoot) level.Press(c.key);
        if (c.jump) level.Press(Key::Up);
        for (int i = 0; i < 120 && !player.isDead; ++i) level.Frames(1);
        EXPECT_TRUE(player.isDead) << c.what;
        EXPECT_TRUE(block.animating) << c.what;
        EXPECT_TRUE(block.upSpikes->activeSelf()) << c.what;
    }
}

TEST_F(BlockTest, SpikesSlideOutBySpikeOffsetInSpikeAnimationTimeOnlyForTheSetsItHas)
{
    auto& block = w.Make<BlockController>("SpikedBlock", {4, 0.3f});
    Ref<SceneObject> up = block.upSpikes;
    const Vector3 upStart = Local(up);
    // Only the up spikes: the others are gone.
    w.engine.Destroy(*block.downSpikes);
    w.engine.Destroy(*block.leftSpikes);
    w.engine.Destroy(*block.rightSpikes);
    // The destroyed sets are gone by the end of this frame, so ShowSpikes has to cope with empty
    // references to them.
    w.Frames(1);

    block.ShowSpikes();
    w.Frames(6); // 0.1 s: half way
    // The slide is 0.2 units in 0.2 s, or 0.0167 a frame, so the tolerance of 0.02 forgives being
    // one frame early or late.
    EXPECT_NEAR(Local(up).y - upStart.y, 0.1f, 0.02f);
    w.Frames(8);
    EXPECT_NEAR(Local(up).y - upStart.y, 0.2f, 1e-4f);
    EXPECT_EQ(Local(up).x, upStart.x);
    EXPECT_FALSE(block.IsRunning("AnimateSpikes"));

    block.ShowSpikes(); // the spikes come out once
    w.Frames(14);
    // A second slide would have ended at 0.4.
    EXPECT_NEAR(Local(up).y - upStart.y, 0.2f, 1e-4f);
}

TEST_F(BlockTest, ASpikedBlockStillKillsOnTheNextTouch)
{
    auto& block = w.Make<BlockController>("SpikedBlock", {4, 0.3f});
    QV::Player& first = w.MakePlayer({2, 0});
    w.Frames(1);
    // Called by hand with an empty hit, so the kill rests on neither the rays nor the hit data.
    block.CollisionWithPlayer(first, RaycastHit{});
    EXPECT_TRUE(first.isDead);
    // Longer than the 0.2 s slide, so the second touch comes after the spikes have had time to
    // come out fully.
    w.Seconds(0.5f);
    QV::Player& second = w.MakePlayer({6, 0});
    w.Frames(1);
    block.CollisionWithPlayer(second, RaycastHit{});
    EXPECT_TRUE(second.isDead);
}

TEST_F(BlockTest, APlainBlockIsSolidAndSmashesIntoFourPiecesPullingItsTriggerButASpikedOneDoesNot)
{
    SceneObject& zoneObj = w.engine.CreateObject("Zone");
    auto& zone = zoneObj.AddComponent<CountingZone>();
    auto& plain = w.Make<BlockController>("Block", {4, 0.3f});
    plain.onBreakTrigger = &zone;
    // The plain reference dangles once the block is destroyed; the Ref can still be asked
    // afterwards.
    Ref<BlockController> plainRef = &plain;
    auto& spiked = w.Make<BlockController>("SpikedBlock", {8, 0.3f});
    Ref<BlockController> spikedRef = &spiked;
    QV::Player& player = w.MakePlayer({2, 0});
    w.Frames(1);

    w.Press(Key::Right);
    w.Seconds(1);
    EXPECT_FALSE(player.isDead);
    EXPECT_LT(player.transform().position().x, 3.7f) << "stopped by the plain block";
    w.Release(Key::Right);

    EXPECT_TRUE(plain.CanBreakBySuper());
    // True for the spiked block as well, so this answer alone does not mean that a falling super
    // player will smash it.
    EXPECT_TRUE(spiked.CanBreakBySuper());
    spiked.canBreakBySuper = false;
    EXPECT_FALSE(spiked.CanBreakBySuper());
    spiked.Break();
    plain.Break();
    w.Frames(1);
    EXPECT_TRUE(spikedRef);
    EXPECT_FALSE(plainRef);
    EXPECT_EQ(zone.runs, 1);
    EXPECT_EQ(w.CountActive("BrickPart"), 4);
}

TEST_F(BlockTest, ASuperPlayerFallingThroughBlocksSmashesPlainOnesAndLeavesSpikedOnes)
{
    Ref<SceneObject> plain = &w.Make("Block", {4, 2.1f});
    Ref<SceneObject> spiked = &w.Make("SpikedBlock", {4, 1.5f});
    QV::Player& player = w.MakePlayer({4, 3});
    w.Frames(1);
    player.GoSuper();
    w.Seconds(2);
    EXPECT_FALSE(plain);
    EXPECT_TRUE(spiked);
    EXPECT_FALSE(spiked->GetComponent<BlockController>()->animating);
}

TEST_F(BlockTest, FreeSpikesDropFallDtAfterMakeFallAndKillWhomTheyLandOn)
{
    auto& spikes = w.Make<QV::SpikesController>("FallingSpikes", {4, 3});
    QV::Player& player = w.MakePlayer({4, 0});
    w.Frames(1);
    spikes.fallDt = 0.5f;
    spikes.MakeFall();
    // Stops 0.05 s short of fallDt, so the spikes must still hang where they were.
    w.Seconds(0.45f);
    EXPECT_FLOAT_EQ(spikes.transform().position().y, 3);
    EXPECT_FALSE(player.isDead);
    // Leaves about 0.95 s for the fall once the delay has run out.
    w.Seconds(1);
    EXPECT_FALSE(spikes.body->isKinematic());
    EXPECT_TRUE(player.isDead);
}
