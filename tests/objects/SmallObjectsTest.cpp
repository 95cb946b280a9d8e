/*
 * Checks the smaller level objects: note block, bomb, on/off block, killer cloud, coin, tree and
 * arrow. The shared fixture gives them flat ground and a game state, and each test places its
 * object from the game's template near a player. Most of them are then set off by real movement, a
 * walk, a jump or a drop, and the tests watch the player, the object's sprite or a Ref to it.
 * RunUntil steps frame by frame, so a test can stop at the very frame something happens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "objects/BombController.hpp"
#include "objects/CloudController.hpp"
#include "objects/CollectibleArrowController.hpp"
#include "objects/DecorationController.hpp"
#include "objects/OnOffBlock.hpp"
#include "objects/WhiteNoteBlock.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LevelTestWorld.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/IFireChain.hpp"

namespace {

// A fire chain that only remembers how it was built.
class FakeChain final : public Behaviour, public QV::IFireChain {
    SNW_COMPONENT(FakeChain)
public:
    int size = 0;
    // Zero until SetSpeed is called, which is how the test sees that the second chain was never
    // given a speed.
    float turnSpeed = 0;
    int generated = 0;
    void SetChainSize(int links) override { size = links; }
    void SetSpeed(float degreesPerSecond) override { turnSpeed = degreesPerSecond; }
    void Generate() override { ++generated; }
};

// Ground with its top at y 0 and a game state saving into its own folder.
class SmallObjectsTest : public ::testing::Test {
protected:
    SmallObjectsTest()
    {
        state = &w.engine.CreateObject("GameState").AddComponent<QV::GameState>();
        w.Span(-10, -1, 40, 0);
    }
    // Frames until `done` or the time is up.
    template <class F>
    bool RunUntil(float seconds, F done)
    {
        // Checks after each frame, never before the first, and returns false when the time runs
        // out. The cast drops any part of a frame.
        for (int i = 0; i < static_cast<int>(seconds / LevelTestWorld::kDt); ++i) {
            w.Frames(1);
            if (done()) return true;
        }
        return false;
    }

    // Declared before the world, so the folder exists before the game state does and is removed
    // after it.
    TempDataFolder folder;
    LevelTestWorld w;
    QV::GameState* state = nullptr;
};

struct NoteCase {
    float offCentre; // units from the block's middle where the player comes down
    bool bounces;
};

class NoteBlockTest : public SmallObjectsTest, public ::testing::WithParamInterface<NoteCase> {};

} // namespace

TEST_P(NoteBlockTest, APlayerLandingNearItsMiddleBouncesAtSevenAndAnyOtherFallsThrough)
{
    const NoteCase c = GetParam();
    auto& note = w.Make<QV::WhiteNoteBlock>("WhiteNoteBlock", {5, 1.5f});
    QV::Player& player = w.MakePlayer({5 + c.offCentre, 3});
    w.Frames(1);
    ASSERT_FALSE(note.sprite->enabled()) << "invisible at first";

    // No key is pressed, so only the block can turn the falling player upwards. The loop ends on
    // that frame, before gravity takes much of the speed.
    bool bounced = RunUntil(1.5f, [&] { return player.velocity.y > 0; });
    EXPECT_EQ(bounced, c.bounces);
    EXPECT_EQ(note.sprite->enabled(), c.bounces);
    if (c.bounces) {
        EXPECT_NEAR(player.velocity.y, QV::WhiteNoteBlock::kBounceVelocity, 0.6f); // one frame of gravity
    } else {
        EXPECT_NEAR(player.transform().position().y, 0, 0.01f) << "fell through it to the ground";
    }
}

// 0.15 still bounces and 0.17 does not, so the edge lies between them, and it is the same on both
// sides.
INSTANTIATE_TEST_SUITE_P(OffCentre, NoteBlockTest,
                         ::testing::Values(NoteCase{0.f, true}, NoteCase{0.15f, true}, NoteCase{-0.15f, true},
                                           NoteCase{0.17f, false}, NoteCase{-0.17f, false}));

TEST_F(SmallObjectsTest, ABombGoesOffAfterThreeSecondsAndLeavesABlastThatGoes)
{
    Ref<QV::BombController> bomb = &w.Make<QV::BombController>("Bomb", {8, 0});
    w.Seconds(2.9f);
    EXPECT_TRUE(bomb);
    EXPECT_EQ(w.CountAll("Explosion"), 0);
    // Brings the total to 3.1 s, just past the fuse; the check before it was at 2.9 s.
    w.Seconds(0.2f);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(w.CountAll("Explosion"), 1);
    w.Seconds(1);
    EXPECT_EQ(w.CountAll("Explosion"), 0) << "the blast goes after its ttl";
}

TEST_F(SmallObjectsTest, WalkingIntoABombKillsThePlayerAndSetsItOffAtOnce)
{
    QV::Player& player = w.MakePlayer({6, 0});
    Ref<QV::BombController> bomb = &w.Make<QV::BombController>("Bomb", {7.5f, 0});
    w.Frames(2);
    w.Press(Key::Right);
    // At most about 1.5 s pass here, well under the 3 s fuse, so it is the touch that sets the
    // bomb off.
    RunUntil(1.5f, [&] { return player.isDead; });
    EXPECT_TRUE(player.isDead);
    // The bomb's removal and the blast are looked for one frame after the death.
    w.Frames(1);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(w.CountAll("Explosion"), 1);
}

TEST_F(SmallObjectsTest, BumpingAnOffBlockFromBelowTurnsItOnForGoodAndBuildsItsChains)
{
    QV::Player& player = w.MakePlayer({3, 0});
    auto& block = w.Make<QV::OnOffBlock>("OnOffBlock", {3, 1.5f});
    auto& chain1 = w.engine.CreateObject("Chain1").AddComponent<FakeChain>();
    auto& chain2 = w.engine.CreateObject("Chain2").AddComponent<FakeChain>();
    // The block is given plain objects, and its calls arrive at the fakes through the IFireChain
    // methods.
    block.chain1 = &chain1.gameObject();
    block.chain2 = &chain2.gameObject();
    auto* look = block.gameObject().GetComponent<SpriteRenderer>();
    w.Frames(1);
    EXPECT_EQ(look->sprite.get(), block.OFFSprite.get());

    w.Press(Key::Up);
    w.Seconds(0.6f);
    w.Release(Key::Up);
    EXPECT_TRUE(block.ON);
    EXPECT_EQ(look->sprite.get(), block.ONSprite.get());
    // The feet plus 0.56 give the top of the head. The block's underside is at about 1.2, so the
    // head may pass it by no more than 0.01.
    EXPECT_LT(player.transform().position().y + 0.56f, 1.21f) << "it stopped the head";
    EXPECT_EQ(chain1.size, 11);
    EXPECT_FLOAT_EQ(chain1.turnSpeed, 110);
    EXPECT_EQ(chain2.size, 6);
    EXPECT_FLOAT_EQ(chain2.turnSpeed, 0) << "the second chain keeps its speed";
    EXPECT_EQ(chain1.generated + chain2.generated, 2);

    // Gives the player time to land, so the second press is a new jump against a block that is
    // already on.
    w.Seconds(0.6f);
    w.Press(Key::Up);
    w.Seconds(0.6f);
    EXPECT_TRUE(block.ON);
    EXPECT_EQ(chain1.generated, 1) << "an on block stays on and builds nothing more";
}

TEST_F(SmallObjectsTest, AHiddenOffBlockIsPassableFromTheSideAndAChainMayBeMissing)
{
    QV::Player& player = w.MakePlayer({0, 0});
    auto& block = w.Make<QV::OnOffBlock>("OnOffBlock", {2, 0.3f});
    // Switching off the renderer is what hides the block here. The chains are left unset on
    // purpose of the second half of the test's name.
    block.gameObject().GetComponent<SpriteRenderer>()->SetEnabled(false);
    w.Frames(1);
    w.Press(Key::Right);
    w.Seconds(1.2f);
    EXPECT_GT(player.transform().position().x, 3) << "walked through the hidden block";
    EXPECT_FALSE(block.ON);
}

TEST_F(SmallObjectsTest, TouchingTheKillerCloudKillsAndShowsItsFace)
{
    QV::Player& player = w.MakePlayer({2, 0});
    auto& cloud = w.Make<QV::CloudController>("KillerCloud", {2, 1.4f});
    auto* look = cloud.gameObject().GetComponent<SpriteRenderer>();
    w.Frames(1);
    // Compared by pointer, before any touch, so the later change to the active sprite is known to
    // come from the kill.
    EXPECT_EQ(look->sprite.get(), cloud.normal.get()) << "a cloud like any other";
    w.Press(Key::Up);
    RunUntil(1, [&] { return player.isDead; });
    EXPECT_TRUE(player.isDead);
    EXPECT_EQ(look->sprite.get(), cloud.active.get());
}

// A placed coin counts once, when touched, however many rays meet it; never
// while it only waits in the level (a box's coin counts as it appears).
TEST_F(SmallObjectsTest, AFloatingCoinCountsOnceAndOnlyWhenTouched)
{
    w.MakePlayer({0, 0});
    Ref<SceneObject> coin = &w.Make("FloatingCoin", {2, 0.3f});
    Ref<SceneObject> showCoin = &w.Make("FloatingCoin", {6, 3.f});
    // A full second with no input shows that neither coin counts merely by being in the level.
    w.Seconds(1);
    EXPECT_TRUE(coin);
    EXPECT_EQ(state->gameData.coins, 0) << "untouched";
    w.Press(Key::Right);
    w.Seconds(1);
    EXPECT_FALSE(coin);
    EXPECT_TRUE(showCoin) << "out of reach overhead";
    EXPECT_EQ(state->gameData.coins, 1);
}

TEST_F(SmallObjectsTest, CuttingTheTreeLeavesTheStumpAndTheCrown)
{
    auto& tree = w.Make<QV::DecorationController>("Decoration", {4, 0});
    // Taken before the cut, because CutTree destroys this object and the Ref is what shows it.
    Ref<SceneObject> whole = tree.decoration;
    w.Frames(1);
    ASSERT_TRUE(whole);
    EXPECT_FALSE(tree.tree_base->activeSelf());
    tree.CutTree();
    w.Frames(1);
    EXPECT_FALSE(whole);
    EXPECT_TRUE(tree.tree_base->activeSelf());
    EXPECT_TRUE(tree.tree_top->activeSelf());
}

TEST_F(SmallObjectsTest, AMovingArrowRunsRightAndIsTakenByThePlayerAStillOneNeverMoves)
{
    QV::Player& player = w.MakePlayer({12, 0});
    auto& runner = w.Make<QV::CollectibleArrowController>("CollectibleArrow", {2, 0.5f});
    runner.type = QV::ArrowType::Dynamic;
    // Starts the arrow upwards, so it has to come down again on its way to the player 10 units to
    // the right.
    runner.velocity.y = QV::CollectibleArrowController::kJumpOutSpeed;
    auto& still = w.Make<QV::CollectibleArrowController>("CollectibleArrow", {-4, 0.5f});
    Ref<SceneObject> runnerObject = &runner.gameObject();
    // A still arrow is given a speed on purpose: it must ignore it and stay at (-4, 0.5).
    still.velocity = {3, 3};
    RunUntil(3, [&] { return !runnerObject; });
    EXPECT_FALSE(runnerObject) << "it ran into the player";
    EXPECT_EQ(player.arrows(), 1);
    EXPECT_FLOAT_EQ(still.transform().position().x, -4);
    EXPECT_FLOAT_EQ(still.transform().position().y, 0.5f);
}
