/*
 * Lets grabbers catch a walking player or a rolling ball and follows the catch through its stages:
 * grabbed, held above the head, thrown, and free again. Which stage it has reached is read from
 * the grabber's own fields, which the tests wait on with a time limit instead of counting frames.
 * One more test calls the collision handler directly, and the last checks which way a grabber
 * walks on blocks and on plain ground.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/Grabby.hpp"
#include "enemies/ShellGoombaController.hpp"
#include "motion/Controller2D.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "support/LevelTestWorld.hpp"

using QV::Grabby;

namespace {

// Ground with its top at y 0 from x -20 to 60, grabbers from the game's template.
class GrabbyTest : public ::testing::Test {
protected:
    GrabbyTest() { w.Span(-20, -1, 60, 0); }
    Grabby& Grabber(Vector2 feet)
    {
        // Woken by hand, so that a grabber acts even where the player is far away or absent.
        auto& g = w.Make<Grabby>("Grabby", feet);
        g.active = true;
        return g;
    }
    // Frames until `done`; false when the time ran out first.
    template <class F>
    bool RunUntil(float seconds, F done)
    {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last frame, so an event in that frame still counts.
        for (int i = 0; i < static_cast<int>(seconds / LevelTestWorld::kDt); ++i) {
            if (done()) return true;
            w.Frames(1);
        }
        return done();
    }
    static float X(const Component& c) { return c.transform().position().x; }
    static float Y(const Component& c) { return c.transform().position().y; }

    LevelTestWorld w;
};

} // namespace

TEST_F(GrabbyTest, ThePlayerWalkingIntoItIsLiftedHeldHalfASecondThrownAndFreedASecondLater)
{
    QV::Player& player = w.MakePlayer({2, 0});
    Grabby& grabby = Grabber({5, 0});
    w.Frames(1);
    w.Press(Key::Right);
    // Waits only for the grab flag. The carried object is set later, once the sequence has
    // started, and is checked separately below.
    ASSERT_TRUE(RunUntil(2, [&] { return grabby.playerGrab; }));
    w.Release(Key::Right);
    EXPECT_TRUE(player.ignoreInput);
    EXPECT_TRUE(player.dontCallMoveOnController);

    w.Frames(2); // the sequence starts a frame later, then carries the player
    ASSERT_TRUE(grabby.throwenObject);
    EXPECT_NEAR(X(player), grabby.throwOffset->transform().position().x, 1e-4f);
    EXPECT_NEAR(Y(player), grabby.throwOffset->transform().position().y, 1e-4f) << "held above its head";
    EXPECT_TRUE(grabby.stopMovement);

    // Held for half a second; the 0.6 s limit leaves a small margin and fails the test if the
    // grabber never lets go.
    ASSERT_TRUE(RunUntil(0.6f, [&] { return !grabby.throwenObject; }));
    EXPECT_NEAR(player.velocity.x, grabby.throwVelocity.x, 1e-4f) << "thrown";
    EXPECT_GT(player.velocity.y, grabby.throwVelocity.y - 0.6f); // at most a frame of gravity
    EXPECT_FLOAT_EQ(grabby.transform().localScale().x, -1);
    EXPECT_FALSE(player.dontCallMoveOnController);
    EXPECT_TRUE(player.ignoreInput) << "no control in the air";

    // The two waits end 0.9 s and 1.1 s after the throw, on either side of the second without
    // control.
    w.Seconds(0.9f);
    EXPECT_TRUE(player.ignoreInput);
    w.Seconds(0.2f);
    EXPECT_FALSE(player.ignoreInput) << "control back a second after the throw";
    EXPECT_FALSE(grabby.playerGrab);
    EXPECT_FALSE(grabby.stopMovement);
    EXPECT_GT(X(player), X(grabby) + 2) << "thrown on over its head";
    EXPECT_FALSE(player.isDead);
}

TEST_F(GrabbyTest, SeveralRaysInOneFrameStartOneGrabAndAHoldingGrabberIgnoresThePlayer)
{
    // Far enough away that the two never meet by themselves: the only contacts are the three calls
    // made here.
    QV::Player& player = w.MakePlayer({-10, 0});
    Grabby& grabby = Grabber({5, 0});
    w.Frames(1);
    RaycastHit hit;
    hit.normal = {1, 0};
    grabby.CollisionWithPlayer(player, hit);
    grabby.CollisionWithPlayer(player, hit);
    w.Frames(3);
    // By now the grab is under way, so this call checks the holding grabber, while the first two
    // check double contact within one frame.
    grabby.CollisionWithPlayer(player, hit);
    w.Frames(1);
    EXPECT_EQ(w.log.CountExactly("Grab and throw"), 1);
}

TEST_F(GrabbyTest, ARollingBallIsCaughtAndThrownAndARestingOneIsNot)
{
    QV::Player& player = w.MakePlayer({-10, 0});
    // Disabled and far off, so only the balls can start a grab.
    player.SetEnabled(false);
    Grabby& grabby = Grabber({8, 0});
    grabby.speed = 0; // stands its ground
    auto& resting = w.Make<QV::ShellGoombaController>("ShellGoomba", {7.2f, 0});
    resting.active = true;
    resting.state = QV::SheelGoombaState::InShell;
    // In its shell but not moving: it differs from the ball below in speed, which is what decides
    // whether it is caught.
    resting.speed = 0;
    w.Seconds(0.5f);
    EXPECT_FALSE(grabby.playerGrab) << "a resting ball next to it starts nothing";

    auto& ball = w.Make<QV::ShellGoombaController>("ShellGoomba", {3, 0});
    ball.active = true;
    ball.state = QV::SheelGoombaState::InShell;
    ball.velocity.x = ball.inShellSpeed;
    w.Frames(1);
    // Given again after the first frame, so the ball rolls at full speed whatever that frame did
    // to its velocity.
    ball.velocity.x = ball.inShellSpeed;
    // Compares with this ball, so catching the resting one beside the grabber would not pass.
    ASSERT_TRUE(RunUntil(2, [&] { return grabby.throwenObject.get() == &ball.gameObject(); }));
    EXPECT_TRUE(w.log.CountExactly("Grab and throw mushrrom") == 1);
    EXPECT_FALSE(ball.canMove);
    ASSERT_TRUE(RunUntil(0.6f, [&] { return !grabby.throwenObject; }));
    EXPECT_TRUE(ball.canMove);
    EXPECT_NEAR(ball.velocity.x, grabby.throwVelocityShellGoomba.x, 1e-4f);
    // The looser margin allows for gravity acting around the moment of release.
    EXPECT_NEAR(ball.velocity.y, grabby.throwVelocityShellGoomba.y, 0.3f);
    w.Seconds(0.8f);
    EXPECT_FALSE(grabby.playerGrab) << "free again 0.75 s after the throw";
}

TEST_F(GrabbyTest, AGrabberStandingOnABlockTurnsToWalkLeftAndOtherGroundDoesNotTurnIt)
{
    w.Span(0, 0, 12, 0.6f, "Block"); // a row of blocks to stand on
    Grabby& onBlock = Grabber({6, 0.6f});
    // Both grabbers start out to the right and differ in what they stand on, so the turn can only
    // come from the blocks.
    onBlock.direction = 1;
    Grabby& onGround = Grabber({20, 0});
    onGround.direction = 1;
    w.Seconds(1);
    EXPECT_EQ(onBlock.direction, -1);
    EXPECT_LT(X(onBlock), 6);
    EXPECT_EQ(onGround.direction, 1);
    EXPECT_GT(X(onGround), 20);
}
