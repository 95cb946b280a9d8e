/*
 * Bumps, lands on and walks through boxes of different types in a simulated level, and checks what
 * comes out, what the box turns into and how many coins are counted. A table of cases covers
 * single bumps for the type and payload pairs; separate tests cover behaviour that unfolds over
 * time, such as streams of coins or walkers, a box that flees and one that shatters. Coins are
 * read from the game state that the fixture creates beside the level. Timings assume 60 frames a
 * second, and waits are chosen to fall on one side or the other of an expected event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/RoundGoombaController.hpp"
#include "game/GameData.hpp"
#include "game/GameDataFile.hpp"
#include "game/GameState.hpp"
#include "objects/BoxController.hpp"
#include "objects/BreakableBox.hpp"
#include "objects/BrickPartPool.hpp"
#include "objects/CollectibleArrowController.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LevelTestWorld.hpp"
#include "support/TempDataFolder.hpp"

using QV::BoxController;
using QV::BoxPayload;
using QV::BoxType;

namespace {

// Ground with its top at y 0, the level's debris pool, a game state that
// saves into a folder of its own, and boxes from the game's template.
class BoxTest : public ::testing::Test {
protected:
    BoxTest()
    {
        state = &w.engine.CreateObject("GameState").AddComponent<QV::GameState>();
        w.Span(-10, -1, 40, 0);
        w.Make("LevelDebris", {0, 0});
    }
    // Type and payload are set while construction is still open, so they are in place before
    // EndConstruction finishes the box. A box configured after this returns would already have
    // been set up with the values passed here.
    BoxController& Box(Vector2 centre, BoxType type, BoxPayload payload = BoxPayload::Coin)
    {
        w.engine.BeginConstruction();
        SceneObject* o = w.engine.Instantiate("Box", centre);
        auto& box = *o->GetComponent<BoxController>();
        box.type = type;
        box.payload = payload;
        w.engine.EndConstruction(true);
        return box;
    }
    int Coins() const { return state->gameData.coins; }
    SpriteRenderer& Look(BoxController& box) { return *box.gameObject().GetComponent<SpriteRenderer>(); }

    // Declared before the world, so it is created first and destroyed last: the folder is there
    // for as long as the game state can save into it.
    TempDataFolder folder;
    LevelTestWorld w;
    // Owned by the world's engine; this is only a way to reach it.
    QV::GameState* state = nullptr;
};

struct BumpCase {
    const char* name;
    BoxType type;
    BoxPayload payload;
    const char* released; // object name that comes out, or "" for nothing
    int coins;             // coins counted
    BoxType after;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const BumpCase& c, std::ostream* os) { *os << c.name; }

class BoxBumpTest : public BoxTest, public ::testing::WithParamInterface<BumpCase> {};

// Each bump case counts all of these names and expects 0 for those it does not release. A new
// payload with another object name has to be added here, or its release goes unchecked.
const char* const kReleasable[] = {"Coin", "RoundGoomba", "ShellGoomba", "Grabby", "CollectibleArrow"};

} // namespace

TEST_P(BoxBumpTest, ABumpFromBelowReleasesThePayloadOnceAndTheBoxBecomes)
{
    const BumpCase& c = GetParam();
    // Kept 8 units away from the box, so that the player neither bumps it nor collects what comes
    // out.
    w.MakePlayer({10, 0});
    BoxController& box = Box({2, 1.5f}, c.type, c.payload);
    w.Frames(1);
    box.HitFromBottom();
    // The two waits add up to 0.4 s, short enough that a released coin is still there to be
    // counted; it is gone after about 0.6 s.
    w.Seconds(0.2f);
    box.HitFromBottom(); // a second bump gives nothing more
    w.Seconds(0.2f);

    for (const char* name : kReleasable)
        EXPECT_EQ(w.CountAll(name), std::string(name) == c.released ? 1 : 0) << name;
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(box.type, c.after);
}

// Both walker payloads come out under the same object name, RoundGoomba. Star and RedMushroom
// release none of the listed objects yet still use the box up, while CantTouch and the two empty
// types stay as they were. The last argument makes each name part of a test's name, so names must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryKindAndPayload, BoxBumpTest,
    ::testing::Values(
        BumpCase{"NormalCoin", BoxType::Normal, BoxPayload::Coin, "Coin", 1, BoxType::Empty},
        BumpCase{"BrickedCoin", BoxType::Bricked, BoxPayload::Coin, "Coin", 1, BoxType::Empty},
        BumpCase{"InvisiboxCoin", BoxType::Invisibox, BoxPayload::Coin, "Coin", 1, BoxType::Empty},
        BumpCase{"NormalWalker", BoxType::Normal, BoxPayload::RoundGoomba, "RoundGoomba", 0, BoxType::Empty},
        BumpCase{"NormalBombWalker", BoxType::Normal, BoxPayload::BombRoundGoomba, "RoundGoomba", 0, BoxType::Empty},
        BumpCase{"NormalShell", BoxType::Normal, BoxPayload::ShellGoomba, "ShellGoomba", 0, BoxType::Empty},
        BumpCase{"NormalGrabby", BoxType::Normal, BoxPayload::Grabby, "Grabby", 0, BoxType::Empty},
        BumpCase{"NormalArrow", BoxType::Normal, BoxPayload::Bow, "CollectibleArrow", 0, BoxType::Empty},
        BumpCase{"NormalStar", BoxType::Normal, BoxPayload::Star, "", 0, BoxType::Empty},
        BumpCase{"NormalRedMushroom", BoxType::Normal, BoxPayload::RedMushroom, "", 0, BoxType::Empty},
        BumpCase{"CantTouchKeepsItsCoin", BoxType::CantTouch, BoxPayload::Coin, "", 0, BoxType::CantTouch},
        BumpCase{"EmptyGivesNothing", BoxType::Empty, BoxPayload::Coin, "", 0, BoxType::Empty},
        BumpCase{"EmptyBreakableGivesNothing", BoxType::EmptyBreakable, BoxPayload::RoundGoomba, "", 0,
                 BoxType::EmptyBreakable}),
    [](const ::testing::TestParamInfo<BumpCase>& param) { return std::string(param.param.name); });

TEST_F(BoxTest, ABoxCoinCountsAsItAppearsAndGoesAtTheEndOfItsPopOut)
{
    BoxController& box = Box({2, 1.5f}, BoxType::Normal);
    w.Frames(1);
    box.HitFromBottom();
    w.Frames(1);
    EXPECT_EQ(Coins(), 1) << "counted on its first frame";
    EXPECT_EQ(w.CountAll("Coin"), 1);
    w.Seconds(0.6f);
    EXPECT_EQ(w.CountAll("Coin"), 0);
    EXPECT_EQ(Look(box).sprite.get(), box.emptySprite.get()) << "shows the used look";
}

TEST_F(BoxTest, AManyCoinBoxGivesElevenCoinsInAboutASecondThatSurviveASaveAndReload)
{
    // Starting from 5 rather than 0 shows that the eleven coins are added to the total: 5 + 11 =
    // 16.
    state->gameData.coins = 5;
    BoxController& box = Box({2, 1.5f}, BoxType::Normal, BoxPayload::CoinMany);
    w.Frames(1);
    box.HitFromBottom();
    w.Seconds(0.5f);
    EXPECT_LT(Coins(), 16) << "still coming";
    w.Seconds(0.7f);
    EXPECT_EQ(Coins(), 16);
    EXPECT_EQ(w.log.CountExactly("exec"), 1);

    // Filled from the save file alone, so the 16 below cannot come from the live game state.
    QV::GameData reloaded;
    ASSERT_EQ(QV::GameDataFile::LoadSaveData(reloaded), QV::GameDataFile::LoadResult::Loaded);
    EXPECT_EQ(reloaded.coins, 16) << "each coin is saved as it counts";
}

TEST_F(BoxTest, TheEndlessWalkerBoxMakesAWalkerEvery0_6SecondsUntilTheBoxIsGone)
{
    w.MakePlayer({10, 0});
    Ref<BoxController> box = &Box({2, 1.5f}, BoxType::Normal, BoxPayload::Goombas);
    w.Frames(1);
    box->HitFromBottom();
    w.Frames(1);
    EXPECT_EQ(w.CountAll("RoundGoomba"), 1) << "the first at once";
    // Walkers are due 0, 0.6, 1.2 and 1.8 s after the bump. The checks fall at about 0.02, 0.57,
    // 0.67 and 1.87 s, which gives 1, 1, 2 and 4.
    w.Seconds(0.55f);
    EXPECT_EQ(w.CountAll("RoundGoomba"), 1);
    w.Seconds(0.1f);
    EXPECT_EQ(w.CountAll("RoundGoomba"), 2);
    w.Seconds(1.2f);
    EXPECT_EQ(w.CountAll("RoundGoomba"), 4);

    box->Explode();
    w.Frames(1);
    ASSERT_FALSE(box);
    // Taken after the box is gone and compared with at most, so a walker lost in the meantime does
    // not fail the test.
    const int left = w.CountAll("RoundGoomba");
    w.Seconds(2);
    EXPECT_LE(w.CountAll("RoundGoomba"), left) << "no more once the box is destroyed";
}

TEST_F(BoxTest, TheJumpingBoxMovesAwayFromThePlayersHeadAndNeverDown)
{
    QV::Player& player = w.MakePlayer({2, 0});
    BoxController& box = Box({2, 1.5f}, BoxType::CantTouch);
    auto* boxCollider = box.gameObject().GetComponent<BoxCollider>();
    auto* head = player.gameObject().GetComponent<BoxCollider>();
    w.Frames(2);
    const float startY = box.transform().position().y;

    w.Press(Key::Up);
    // Keeps the smallest gap seen between the box's underside and the player's head, starting from
    // a value larger than the first real one. A negative gap means overlap: 12.8 units/s is 0.213
    // in one frame, which the limit of -0.22 below just lets through.
    float highestGap = 10;
    for (int i = 0; i < 30; ++i) {
        w.Frames(1);
        highestGap = std::min(highestGap, boxCollider->bounds().min.y - head->bounds().max.y);
    }
    w.Release(Key::Up);
    const float raisedY = box.transform().position().y;
    EXPECT_GT(raisedY, startY + 0.3f) << "it fled upward";
    // It flees from where the head is when the ray meets it, so for a frame the
    // head may rise into it by at most one frame's climb (12.8 units/s).
    EXPECT_GT(highestGap, -0.22f) << "the head never got into it";
    // Time for the player to drop back to the ground; the box must not follow.
    w.Seconds(1.5f);
    EXPECT_FLOAT_EQ(box.transform().position().y, raisedY) << "it stays where it fled to";
    EXPECT_EQ(box.type, BoxType::CantTouch);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(player.isDead);
}

TEST_F(BoxTest, AnInvisiboxIsPassableFromTheSideAndBecomesASolidUsedBoxWhenBumpedFromBelow)
{
    QV::Player& player = w.MakePlayer({0, 0});
    BoxController& box = Box({2, 0.3f}, BoxType::Invisibox); // a box on the ground, in the way
    w.Frames(1);
    EXPECT_FALSE(Look(box).enabled()) << "hidden at first";

    w.Press(Key::Right);
    w.Seconds(1.2f);
    w.Release(Key::Right);
    EXPECT_GT(player.transform().position().x, 3) << "walked right through it";
    EXPECT_EQ(box.type, BoxType::Invisibox);

    // Back under it from below: stand under a raised one and jump.
    box.transform().SetPosition({player.transform().position().x, 1.5f, 0});
    w.Frames(1);
    w.Press(Key::Up);
    w.Seconds(0.5f);
    w.Release(Key::Up);
    EXPECT_EQ(box.type, BoxType::Empty);
    EXPECT_TRUE(Look(box).enabled());
    EXPECT_FLOAT_EQ(Look(box).colour.a, 1);
    EXPECT_EQ(Coins(), 1);
    // The box is centred at 1.5 and reaches 0.3 below that, so its underside is at 1.2. The feet
    // plus the 0.56 collider height give the head, with 0.01 to spare.
    EXPECT_LT(player.transform().position().y + 0.56f, 1.21f) << "the head stopped at it";
}

TEST_F(BoxTest, AUsedBreakableBoxShattersIntoFourPiecesWhenLandedOnAndAPlainOneHolds)
{
    QV::Player& player = w.MakePlayer({2, 2});
    Ref<BoxController> breakable = &Box({2, 0.9f}, BoxType::Empty);
    Ref<BoxController> plain = &Box({6, 0.9f}, BoxType::Empty);
    plain->transform().SetPosition({6, 0.9f, 0});

    // A zone's script makes the first one breakable.
    SceneObject& script = w.engine.CreateObject("BreakableBox");
    auto& makeBreakable = script.AddComponent<QV::BreakableBox>();
    // Only the first box is in the list, so the second keeps its plain behaviour and serves as the
    // comparison.
    makeBreakable.entities = std::make_shared<QV::EntityList>(QV::EntityList{Ref<SceneObject>(&breakable->gameObject())});
    w.Seconds(0.6f);

    EXPECT_FALSE(breakable) << "shattered under the player's feet";
    EXPECT_EQ(w.CountActive("BrickPart"), 4);
    EXPECT_FALSE(player.isDead);

    player.transform().SetPosition({6, 2, 0});
    w.Seconds(0.6f);
    EXPECT_TRUE(plain) << "without breakable it holds";
    // The box's centre at 0.9 plus half its height, 0.3, puts its top at 1.2.
    EXPECT_NEAR(player.transform().position().y, 1.2f, 0.02f) << "standing on it";
}

TEST_F(BoxTest, AShellOrGrabberPlacedInTheSceneIsTheOneThatComesOut)
{
    w.MakePlayer({10, 0});
    SceneObject& placed = w.Make("ShellGoomba", {20, 0});
    // Built by hand instead of through Box(), because payloadObject too has to be set before
    // construction ends.
    w.engine.BeginConstruction();
    SceneObject* o = w.engine.Instantiate("Box", Vector2{2, 1.5f});
    auto& box = *o->GetComponent<BoxController>();
    box.payload = BoxPayload::ShellGoomba;
    box.payloadObject = &placed;
    w.engine.EndConstruction(true);
    w.Frames(1);
    EXPECT_FALSE(placed.activeSelf()) << "hidden until released";

    box.HitFromBottom();
    w.Frames(1);
    EXPECT_TRUE(placed.activeSelf());
    // It was placed at x = 20, so being at 2 shows that the release moved it to the box.
    EXPECT_NEAR(placed.transform().position().x, 2, 0.01f);
    EXPECT_EQ(w.CountAll("ShellGoomba"), 1) << "no second one made";
}
