/*
 * Checks a large beetle that throws the player aside, a flying beetle that dies under a stomp, and
 * rockets that break bricks. The tests place things in a small physics level, step it and watch
 * velocities, positions and whether the objects still exist. Flying beetles and rockets can be
 * destroyed in the middle of a run, so tests follow them with a Ref, which turns false then, and
 * use them only while it holds. Table tests build a fresh level per case, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/BigGoombaController.hpp"
#include "enemies/RocketController.hpp"
#include "enemies/RocketGoomba.hpp"
#include "objects/BrickController.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "support/LevelTestWorld.hpp"

using QV::BigGoombaController;
using QV::RocketController;

namespace {

// Ground with its top at y 0 from x -20 to 60.
class BigAndRocketEnemiesTest : public ::testing::Test {
protected:
    BigAndRocketEnemiesTest() { w.Span(-20, -1, 60, 0); }
    static float X(const Component& c) { return c.transform().position().x; }
    static float Y(const Component& c) { return c.transform().position().y; }

    LevelTestWorld w;
};

} // namespace

TEST_F(BigAndRocketEnemiesTest, TheBigBeetleThrowsThePlayerToTheLeftFromEverySideAndNeverHurtsIt)
{
    struct Case {
        const char* what;
        Vector2 playerFeet;
        Key walk;      // Key::None: stands
        int direction; // the beetle's
        bool upward;   // thrown up (came from above) rather than level
    };
    const std::vector<Case> cases = {
        {"walking into it from the left", {3.4f, 0}, Key::Right, 0, false},
        {"walking into it from the right", {6.6f, 0}, Key::Left, 0, false},
        {"met by it walking left", {2.5f, 0}, Key::None, -1, false},
        {"dropping onto its helmet", {5, 2.5f}, Key::None, 0, true},
    };
    for (const Case& c : cases) {
        LevelTestWorld level;
        level.Span(-20, -1, 60, 0);
        auto& big = level.Make<BigGoombaController>("BigGoomba", {5, 0.55f});
        big.direction = c.direction;
        big.speed = 2;
        QV::Player& player = level.MakePlayer(c.playerFeet);
        level.Frames(2);
        big.direction = c.direction; // its first landing turns 0 into -1
        if (c.walk != Key::None) level.Press(c.walk);
        bool thrown = false;
        for (int i = 0; i < 120 && !thrown; ++i) {
            level.Frames(1);
            // The loop stops at the first frame whose speed falls in a narrow band at kKnockX, so
            // the checks below see the throw itself, before it slows down.
            thrown = player.velocity.x <= BigGoombaController::kKnockX + 0.01f && player.velocity.x > -10.5f;
        }
        ASSERT_TRUE(thrown) << c.what;
        EXPECT_LE(std::fabs(player.velocity.y), 10.01f) << c.what;
        if (c.upward) {
            EXPECT_GT(player.velocity.y, 5) << c.what;
        } else {
            EXPECT_LT(std::fabs(player.velocity.y), 5) << c.what;
        }
        // Released so the player does not walk back into the beetle before the position check.
        if (c.walk != Key::None) level.Release(c.walk);
        level.Seconds(0.5f);
        EXPECT_FALSE(player.isDead) << c.what;
        EXPECT_LT(X(player), X(big)) << c.what << ": ends up on its left";
    }
}

TEST_F(BigAndRocketEnemiesTest, TheBigBeetleWalksIntoWallsWithoutTurning)
{
    // The step's right face is at x 1, so the beetle, which sets off to the left by itself, comes
    // to rest with its centre about 0.55 further right, at 1.55.
    w.Span(-20, -1, 1, 0.6f, "Ground"); // a step up at its left: a wall
    auto& big = w.Make<BigGoombaController>("BigGoomba", {3, 0.6f});
    w.Seconds(3);
    EXPECT_EQ(big.direction, -1) << "walls do not turn it";
    EXPECT_NEAR(X(big), 1.55f, 0.1f) << "pressed against the step";
    big.ChangeDirection(true, 0);
    EXPECT_EQ(big.direction, 1);
    big.ChangeDirection(false, -1);
    EXPECT_EQ(big.direction, -1);
}

TEST(BigBeetleLedgeTest, WithItsHelmetItWaitsAtALedgeFacingItAndWithoutItWalksOff)
{
    LevelTestWorld w;
    // The ground ends at x 4 instead of the fixture's 60, so this test needs a level of its own.
    w.Span(-20, -1, 4, 0);
    auto& big = w.Make<BigGoombaController>("BigGoomba", {1, 0.6f});
    big.direction = 1;
    w.Seconds(5);
    EXPECT_NEAR(big.transform().position().y, 0.55f, 0.02f) << "still on the ledge";
    EXPECT_GT(big.transform().position().x, 3.3f) << "at its very edge";
    EXPECT_LT(big.transform().localScale().x, 0) << "facing right";
    // Takes away what held the beetle at the edge; two seconds are then enough for it to walk on
    // and fall.
    w.engine.Destroy(*big.stopFromFallingOverCliff);
    w.Seconds(2);
    EXPECT_LT(big.transform().position().y, 0) << "over the edge";
}

TEST_F(BigAndRocketEnemiesTest, TheFlyingBeetleDiesUnderAStompAndKillsAtAnyOtherTouch)
{
    struct Case {
        const char* what;
        Vector2 playerFeet;
        bool stomps;
    };
    const std::vector<Case> cases = {
        {"dropping onto it", {5, 1.6f}, true},
        {"standing in its way", {3, 0}, false},
    };
    for (const Case& c : cases) {
        LevelTestWorld level;
        level.Span(-20, -1, 60, 0);
        // For the stomp the beetle stays still below the falling player; otherwise it flies left
        // at 3 units/s from x 6 and meets the player at 3 well within the 120 frames.
        auto& beetle = level.Make<QV::RocketGoomba>("RocketGoomba", {c.stomps ? 5.2f : 6.f, 0.35f});
        beetle.speed = c.stomps ? 0 : -3;
        QV::Player& player = level.MakePlayer(c.playerFeet);
        Ref<QV::RocketGoomba> alive = &beetle;
        float bounce = 0;
        for (int i = 0; i < 120 && alive && !player.isDead; ++i) {
            level.Frames(1);
            bounce = std::max(bounce, player.velocity.y);
        }
        EXPECT_EQ(!alive, c.stomps) << c.what;
        EXPECT_EQ(player.isDead, !c.stomps) << c.what;
        if (c.stomps) {
            EXPECT_NEAR(bounce, QV::RocketGoomba::kStompBounce, 0.6f) << c.what;
        }
    }
}

TEST_F(BigAndRocketEnemiesTest, ARocketSmashesEveryBrickOfARowFliesOnAndIsGoneAtItsDetonatePosition)
{
    std::vector<Ref<QV::BrickController>> bricks;
    // Five bricks 0.6 apart, from 3.3 to 5.7, at the rocket's own height, so it has to break
    // through all of them.
    for (int i = 0; i < 5; ++i) bricks.emplace_back(&w.Make<QV::BrickController>("Brick", {3.3f + 0.6f * static_cast<float>(i), 2.1f}));
    SceneObject& stop = w.engine.CreateObject("Detonate");
    stop.transform().SetPosition({9, 0});
    auto& rocket = w.Make<RocketController>("Rocket", {1, 2.1f});
    rocket.velocity = {6, 0};
    rocket.detonatePosition = &stop;
    Ref<RocketController> flying = &rocket;
    // Fetched while the rocket exists; after its removal rocketTrail can no longer be read through
    // it.
    SceneObject* trail = &rocket.rocketTrail->gameObject();
    float lastX = X(rocket);
    while (flying && lastX < 20) {
        w.Frames(1);
        if (flying) lastX = X(*flying);
    }
    EXPECT_FALSE(flying) << "removed";
    // lastX comes from the last frame in which the rocket was still there, so it may fall short of
    // 9 by at most one frame of flight at 6 units/s.
    EXPECT_GE(lastX, 9 - 6 * LevelTestWorld::kDt) << "not before its detonate position";
    EXPECT_LT(lastX, 9) << "and not after it";
    // A smashed brick may be gone already or only flagged, and both count.
    for (auto& b : bricks) EXPECT_TRUE(!b || b->destroyed) << "every brick of the row";
    ASSERT_FALSE(trail->IsDestroying()) << "the trail stays to fade";
    EXPECT_EQ(trail->transform().parent(), nullptr);
    w.Seconds(5.2f);
    EXPECT_EQ(w.CountAll("Trail"), 0) << "and goes five seconds later";
}

TEST_F(BigAndRocketEnemiesTest, ARocketTurnsItsNoseTheWayItFliesAndLivesFifteenSecondsWithoutADetonatePosition)
{
    struct Case {
        Vector2 velocity;
        float rotation;   // degrees
        Vector2 moved;    // units after one second
        bool mirrored;
    };
    const std::vector<Case> cases = {
        {{5, 0}, -90, {5, 0}, true},
        {{-5, 0}, 90, {-5, 0}, false},
        {{0, -4}, 180, {0, -4}, false},
        {{0, 4}, 0, {0, 4}, false},
    };
    for (const Case& c : cases) {
        LevelTestWorld level;
        auto& rocket = level.Make<RocketController>("Rocket", {0, 10});
        rocket.velocity = c.velocity;
        level.Frames(1); // the first frame still flies along the template's up
        // Measured after the first frame, so the next 60 frames, one second, move the rocket by
        // its velocity.
        const Vector2 from = rocket.transform().position().xy();
        level.Frames(60);
        const Vector2 moved = rocket.transform().position().xy() - from;
        EXPECT_NEAR(moved.x, c.moved.x, 0.05f) << c.velocity.x << "," << c.velocity.y;
        EXPECT_NEAR(moved.y, c.moved.y, 0.05f) << c.velocity.x << "," << c.velocity.y;
        // remainder folds whole turns away, so 270 and -90 degrees count as the same heading.
        EXPECT_NEAR(std::remainder(rocket.transform().rotation() - c.rotation, 360.f), 0, 0.01f);
        EXPECT_EQ(rocket.transform().localScale().x < 0, c.mirrored);
        // Six per unit of speed: 30 at speed 5, 24 at speed 4.
        EXPECT_FLOAT_EQ(rocket.rocketTrail->rate, 6 * c.velocity.Length());
    }
    auto& lone = w.Make<RocketController>("Rocket", {0, 10});
    lone.velocity = {0, 1};
    Ref<RocketController> alive = &lone;
    // A tenth of a second before the fifteen are up it must still fly; a tenth after, it must be
    // gone.
    w.Seconds(14.9f);
    EXPECT_TRUE(alive);
    w.Seconds(0.2f);
    EXPECT_FALSE(alive);
}
