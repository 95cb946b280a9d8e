/*
 * Checks how a brick breaks, falls, shakes and throws off pieces, with each case played in a small
 * simulated level. The fixture lays the ground and creates the debris pool first, because breaks
 * take their pieces from the pool that BrickPartPool::instance points to. A test then places
 * bricks, runs a frame or more, and either steers the player with key presses or calls the brick's
 * own methods. Results are read from the brick's flags, the pool's size and the number of active
 * pieces. A Ref turns false once its object is destroyed, so it is used wherever a brick may be
 * gone by the time of the check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "enemies/RoundGoombaController.hpp"
#include "objects/BrickController.hpp"
#include "objects/BrickPartController.hpp"
#include "objects/BrickPartPool.hpp"
#include "objects/PerLevelConfig.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/CountingZone.hpp"
#include "support/LevelTestWorld.hpp"
#include "triggers/AmbitTriggerController.hpp"

using QV::BrickController;
using QV::BrickPartPool;
using QV::BrickType;

namespace {

// Ground with its top at y 0 from x -10 to 40, the level's debris pool, and
// bricks from the game's template.
class BrickTest : public ::testing::Test {
protected:
    BrickTest()
    {
        w.Span(-10, -1, 40, 0);
        w.Make("LevelDebris", {0, 0});
    }
    // The type is set after the template is built but before the caller runs a frame. The returned
    // reference is good only while the brick lives, so tests that outlast a break wrap it in a
    // Ref.
    BrickController& Brick(Vector2 centre, BrickType type = BrickType::staticBrick)
    {
        auto& b = w.Make<BrickController>("Brick", centre);
        b.type = type;
        return b;
    }
    // Dereferences the pointer unchecked, so a pool must exist. The test that destroys the pool
    // compares the raw pointer instead.
    static BrickPartPool& Pool() { return *BrickPartPool::instance; }
    // Counts active pieces only. Pieces waiting in the pool are inactive and show up in CountAll
    // alone, so 4 flying and 26 pooled still make 30.
    int Flying() const { return w.CountActive("BrickPart"); }
    // The normal is that of the face that was hit: {0, -1} points down from the underside, which
    // means a bump from below.
    static RaycastHit HitWithNormal(Vector2 normal)
    {
        RaycastHit hit;
        hit.normal = normal;
        return hit;
    }

    LevelTestWorld w;
};

} // namespace

TEST_F(BrickTest, APlayerJumpingIntoItFromBelowBreaksItIntoFourPooledPieces)
{
    QV::Player& player = w.MakePlayer({2, 0});
    Ref<BrickController> brick = &Brick({2, 1.5f});
    w.Frames(5);
    // Fixes the starting number, so that the 26 checked later can only mean four pieces were
    // taken.
    ASSERT_EQ(Pool().pool.size(), 30u);

    w.Press(Key::Up);
    // Stops on the frame the brick goes, while its pieces are still in the air. The 40 frames are
    // only a limit for a jump that misses.
    for (int i = 0; i < 40 && brick; ++i) w.Frames(1);

    EXPECT_FALSE(brick) << "the bump from below broke it";
    EXPECT_EQ(Flying(), 4);
    EXPECT_EQ(Pool().pool.size(), 26u);
    EXPECT_EQ(w.CountAll("BrickPart"), 30) << "a break makes no objects";
    EXPECT_FALSE(player.isDead);
}

TEST_F(BrickTest, OnlyABumpFromBelowBreaksItAndAFallingBrickIgnoresBumps)
{
    struct Case {
        const char* what;
        Vector2 normal;
        bool falling;
        bool breaks;
    };
    const std::vector<Case> cases = {
        {"from below", {0, -1}, false, true},
        {"from above", {0, 1}, false, false},
        {"from the left", {-1, 0}, false, false},
        {"from the right", {1, 0}, false, false},
        {"from below while falling", {0, -1}, true, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        // x grows before it is used, so the bricks stand at 2, 4, 6, 8 and 10, clear of each
        // other.
        BrickController& brick = Brick({x += 2, 3});
        w.Frames(1);
        // Set by hand, so the brick counts as falling without MakeFall or its delay.
        brick.isFalling = c.falling;
        brick.HitByPlayer(HitWithNormal(c.normal));
        // Read before another frame runs, while the reference to a broken brick can still be used.
        EXPECT_EQ(brick.destroyed, c.breaks) << c.what;
    }
}

TEST_F(BrickTest, WithAllThirtyPiecesInFlightAFurtherBreakGetsNoneAndSaysNothing)
{
    std::vector<BrickController*> bricks;
    for (int i = 0; i < 11; ++i) bricks.push_back(&Brick({static_cast<float>(i), 5}));
    w.Frames(1);

    // Ten bricks ask for 40 pieces; 30 fly.
    for (int i = 0; i < 10; ++i) bricks[static_cast<size_t>(i)]->Explode();
    // Seven bricks take 28 pieces, the eighth gets the last two, and the ninth and tenth get none.
    // A short pool gives what it has instead of refusing the whole break.
    EXPECT_EQ(Flying(), 30);
    EXPECT_TRUE(Pool().pool.empty());
    // An empty pool answers null and does not grow, so callers have to accept a missing piece.
    EXPECT_EQ(Pool().GetInstance(), nullptr);

    Ref<BrickController> last = bricks.back();
    last->Explode();
    w.Frames(1);
    EXPECT_FALSE(last) << "it still breaks, with a shorter shower";
    EXPECT_EQ(Flying(), 30);
    EXPECT_EQ(w.log.Count(Log::Level::Error) + w.log.Count(Log::Level::Warning), 0u);

    // The pieces fall below the level and come back, ready for the next break.
    w.Seconds(3);
    EXPECT_EQ(Flying(), 0);
    // The same 30 objects are back: pieces return to the pool and are not destroyed, or later
    // breaks would run dry.
    EXPECT_EQ(Pool().pool.size(), 30u);
    EXPECT_EQ(w.CountAll("BrickPart"), 30);
}

TEST_F(BrickTest, PiecesFlyUpAndToARandomSideAtTheBrickAndTakeTheBricksTileSet)
{
    BrickController& brick = Brick({3, 5});
    brick.tileset = 2;
    w.Frames(1);
    // No frame runs between the break and the loop, so the pieces are still at the brick's centre
    // with their starting velocities.
    brick.Explode();
    int left = 0, right = 0;
    for (auto* part : w.engine.FindObjectsOfType<QV::BrickPartController>()) {
        EXPECT_EQ(part->transform().position().xy(), Vector2(3, 5));
        EXPECT_GE(part->velocity.y, 4.5f);
        EXPECT_LE(part->velocity.y, 6.5f);
        // The side is drawn at random, so the speed is checked without its sign.
        EXPECT_GE(std::fabs(part->velocity.x), 4.5f);
        EXPECT_LE(std::fabs(part->velocity.x), 6.5f);
        (part->velocity.x < 0 ? left : right)++;
        EXPECT_EQ(part->tileset(), 2);
        EXPECT_EQ(part->gameObject().GetComponent<SpriteRenderer>()->sprite.name, "debris_2");
    }
    // Any split passes, even 4 and 0. The sum only proves that exactly four pieces flew.
    EXPECT_EQ(left + right, 4);
}

TEST_F(BrickTest, AFallingDynamicBrickKillsAWalkerItLandsOnAndBreaksOnTheGround)
{
    Ref<SceneObject> walker = &w.Make("RoundGoomba", {5, 0});
    BrickController& b = Brick({5, 2.5f}, BrickType::dynamicBrick);
    Ref<BrickController> brick = &b;
    w.Frames(1);
    b.MakeFall();
    w.Seconds(1.5f);
    EXPECT_FALSE(walker) << "landed on its top";
    EXPECT_FALSE(brick) << "broke when it reached the ground";
    EXPECT_EQ(Flying(), 4);
}

TEST_F(BrickTest, ADroppingDynamicBrickKillsAnEnemyOnlyWhenItMeetsItsUpperHalf)
{
    struct Case {
        BrickType type;
        // The middle of that span is 0.225, so 0.44 lies in the upper half and 0.1 in the lower.
        float contactY; // the enemy's collider spans y 0 to 0.45
        bool kills;
    };
    const std::vector<Case> cases = {
        {BrickType::dynamicBrick, 0.44f, true},
        {BrickType::dynamicBrick, 0.1f, false},
        {BrickType::staticBrick, 0.44f, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        x += 3;
        SceneObject& enemy = w.Make("RoundGoomba", {x, 0});
        Ref<SceneObject> alive = &enemy;
        BrickController& brick = Brick({x, 4}, c.type);
        w.Frames(1);
        // Making the body dynamic directly skips the wait of MakeFall. The brick is still near y 4
        // when the contact is handed to it, so no real touch can blur the result.
        brick.body->SetBodyType(RigidBody::BodyType::Dynamic);
        Collision touch;
        touch.collider = enemy.GetComponent<BoxCollider>();
        // The contact height is the only thing that differs between the first two cases; the third
        // keeps 0.44 and changes the type.
        touch.contacts = {{x, c.contactY}};
        brick.OnContactBegin(touch);
        w.Frames(1);
        EXPECT_EQ(!alive, c.kills) << "contact at y " << c.contactY;
    }
}

TEST_F(BrickTest, AFallingDynamicBrickKillsThePlayerUnderItAndAStaticOneDoesNot)
{
    for (BrickType type : {BrickType::dynamicBrick, BrickType::staticBrick}) {
        // Each type gets its own level, so a player killed in the first round does not carry over
        // into the second.
        LevelTestWorld level;
        level.Span(-10, -1, 40, 0);
        QV::Player& player = level.MakePlayer({3, 0});
        auto& brick = level.Make<BrickController>("Brick", {3, 2.5f});
        brick.type = type;
        level.Frames(2);
        brick.MakeFall();
        level.Seconds(1.5f);
        EXPECT_EQ(player.isDead, type == BrickType::dynamicBrick) << static_cast<int>(type);
    }
}

TEST_F(BrickTest, MakeFallWaitsFallDtThenDropsAndABrickThatSurvivesTheGroundRestsOnIt)
{
    BrickController& b = Brick({4, 3});
    b.fallDT = 0.5f;
    b.dontBreakWhenHittingGround = true;
    w.Frames(1);
    b.MakeFall();
    // At 60 frames a second 0.5 s is 30 frames: after 28 the brick still hangs, and after 38 it
    // must be moving.
    w.Frames(28);
    EXPECT_FLOAT_EQ(b.transform().position().y, 3) << "still waiting";
    w.Frames(10);
    EXPECT_LT(b.transform().position().y, 3) << "dropping";
    w.Seconds(2);
    // Stops the test here if the brick broke, because the next line reads its transform through a
    // plain reference.
    ASSERT_FALSE(b.destroyed);
    // The ground's top is at 0, so a centre at 0.3 is half the brick's height above it.
    EXPECT_NEAR(b.transform().position().y, 0.3f, 0.02f) << "resting on the ground";
}

TEST_F(BrickTest, ShakeAndBreakBreaksAfterItsPauseAndShakes)
{
    for (int shakes : {0, 3}) {
        Ref<BrickController> brick = &Brick({2.f + static_cast<float>(shakes), 4});
        w.Frames(1);
        // The pause the brick is about to draw, read ahead and put back.
        const Random::State before = Random::state();
        // This works only as long as ShakeAndBreak makes this same draw before any other use of
        // Random.
        const float pause = Random::Range(0.f, BrickController::kShakeMaxPause);
        Random::SetState(before);
        // One shake takes two steps, so 3 shakes last 6 * kShakeStep and 0 shakes add nothing to
        // the pause.
        const float shaking = 2 * BrickController::kShakeStep * static_cast<float>(shakes);
        brick->ShakeAndBreak(shakes);
        // With a total of 0.05 s or less there is no time left to look before the break, and the
        // wait below would be zero or negative.
        if (pause + shaking > 0.05f) {
            w.Seconds(pause + shaking - 0.05f);
            EXPECT_TRUE(brick) << "waits its random pause, then shakes";
        }
        // Each wait ends on a frame, so the shakes take a little longer than their sum.
        w.Seconds(0.25f);
        EXPECT_FALSE(brick) << shakes << " shakes after a pause of " << pause << " s";
    }
}

TEST_F(BrickTest, ABreakPullsItsOnBreakTriggerOnce)
{
    SceneObject& zoneObj = w.engine.CreateObject("Zone");
    auto& zone = zoneObj.AddComponent<CountingZone>();
    BrickController& brick = Brick({2, 4});
    brick.onBreakTrigger = &zone;
    w.Frames(1);
    brick.Explode();
    // The second call comes before any frame has run, so the brick itself must remember that it
    // has already broken.
    brick.Explode();
    EXPECT_EQ(zone.runs, 1);
}

TEST_F(BrickTest, ABrickThatBreaksOnTouchBreaksWhenThePlayerWalksIntoItAndLetsThePlayerThrough)
{
    QV::Player& player = w.MakePlayer({1, 0});
    // At y 0.3 the brick stands on the ground, right in the player's way.
    BrickController& b = Brick({3, 0.3f});
    b.breaksOnTouch = true;
    Ref<BrickController> brick = &b;
    w.Frames(2);
    w.Press(Key::Right);
    w.Seconds(1.5f);
    EXPECT_FALSE(brick);
    // Past the brick's centre at x 3, which a solid brick would have prevented.
    EXPECT_GT(player.transform().position().x, 3.5f);
}

TEST_F(BrickTest, TheNewestConfigAndPoolAreTheLevelsAndADestroyedOneIsForgotten)
{
    BrickPartPool* first = BrickPartPool::instance;
    SceneObject& second = w.Make("LevelDebris", {0, 0});
    EXPECT_NE(BrickPartPool::instance, first);
    EXPECT_EQ(BrickPartPool::instance, second.GetComponent<BrickPartPool>());
    second.GetComponent<QV::PerLevelConfig>()->tileset = 3;
    EXPECT_EQ(QV::PerLevelConfig::CurrentTileset(), 3);
    w.engine.Destroy(second);
    w.Frames(1);
    // The pointer becomes null and does not go back to the first pool, although that one still
    // exists. The tile set likewise falls back to 1.
    EXPECT_EQ(BrickPartPool::instance, nullptr);
    EXPECT_EQ(QV::PerLevelConfig::CurrentTileset(), 1);
}

TEST_F(BrickTest, AFallingBrickRestsOnAnotherBrickUnlessItBreaksOtherBricks)
{
    for (bool breaksOthers : {false, true}) {
        // The two rounds use separate columns, so what is left of the first cannot catch the brick
        // of the second.
        const float x = breaksOthers ? 8.f : 4.f;
        Ref<BrickController> below = &Brick({x, 2.1f});
        BrickController& b = Brick({x, 4.5f});
        b.breakOtherBricks = breaksOthers;
        Ref<BrickController> falling = &b;
        w.Frames(1);
        b.MakeFall();
        w.Seconds(1.5f);
        // Both bricks share one fate: without the flag both survive, with it both break.
        EXPECT_EQ(!below, breaksOthers) << "the brick it landed on";
        EXPECT_EQ(!falling, breaksOthers) << "the falling brick";
    }
}
