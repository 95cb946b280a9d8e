/*
 * Follows a pill-bug from walker to rolled-up ball and checks what the ball does to players,
 * walls, bricks, boxes and other walkers. A hit from above turns the walker into a resting ball; a
 * touch or another stomp then kicks it to 6 units/s, and a stomp on a rolling ball stops it. Some
 * tests let the world's rays find the contact, others call CollisionWithPlayer with a made-up hit
 * whose normal tells which side was touched. After one handled hit the ball ignores further hits
 * until the next frame, so direct calls need a frame between them. The last tests cover coming out
 * of a box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/RoundGoombaController.hpp"
#include "enemies/ShellGoombaController.hpp"
#include "motion/Controller2D.hpp"
#include "objects/BlockController.hpp"
#include "objects/BoxController.hpp"
#include "objects/BrickController.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "support/LevelTestWorld.hpp"

using QV::SheelGoombaState;
using QV::ShellGoombaController;

namespace {

// Ground with its top at y 0 from x -20 to 60, pill-bugs from the game's template.
class ShellTest : public ::testing::Test {
protected:
    ShellTest()
    {
        w.Span(-20, -1, 60, 0);
        w.Make("LevelDebris", {0, 0});
    }
    ShellGoombaController& Shell(Vector2 feet)
    {
        auto& s = w.Make<ShellGoombaController>("ShellGoomba", feet);
        s.active = true;
        return s;
    }
    // A pill-bug already rolled up, lying still.
    ShellGoombaController& Ball(QV::Player& player, Vector2 feet)
    {
        ShellGoombaController& s = Shell(feet);
        w.Frames(1);
        // A normal pointing up is a hit on the top, the same stomp that rolls up a walking
        // pill-bug.
        s.CollisionWithPlayer(player, Hit({0, 1}));
        // The stomp has just set this flag; left set, it would make the ball ignore a hit the test
        // sends before another frame runs.
        s.ingnoreRestOfRaycastHitsThisFrame = false;
        // Takes back the bounce the stomp gave the player, so the test starts with it at rest.
        player.velocity.y = 0;
        return s;
    }
    static RaycastHit Hit(Vector2 normal)
    {
        RaycastHit hit;
        hit.normal = normal;
        return hit;
    }
    static float X(const Component& c) { return c.transform().position().x; }

    LevelTestWorld w;
};

struct KickCase {
    const char* name;
    float playerX; // the ball lies at x 5
    // The sign is the way it rolls: a player on the left at x 3 sends it right at 6, one on the
    // right at x 7 sends it left at -6.
    float slide;   // its velocity afterwards
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// raw bytes.
void PrintTo(const KickCase& c, std::ostream* os) { *os << c.name; }
class ShellKickTest : public ShellTest, public ::testing::WithParamInterface<KickCase> {};

} // namespace

TEST_F(ShellTest, StompingTheWalkerRollsItIntoABallHalfAUnitHighAndBouncesThePlayerAtTen)
{
    QV::Player& player = w.MakePlayer({4.7f, 2});
    ShellGoombaController& shell = Shell({5, 0});
    shell.canMove = false; // holds still under the falling player
    bool bounced = false;
    for (int i = 0; i < 90 && !bounced; ++i) {
        w.Frames(1);
        // A falling player has a negative speed, so anything above 5 can only come from the
        // bounce; the loop ends on that frame.
        bounced = player.velocity.y > 5;
    }
    ASSERT_TRUE(bounced);
    EXPECT_NEAR(player.velocity.y, ShellGoombaController::kStompBounce, 0.6f);
    EXPECT_EQ(shell.state, SheelGoombaState::InShell);
    EXPECT_FLOAT_EQ(shell.velocity.x, 0) << "lies still";
    auto* box = shell.gameObject().GetComponent<BoxCollider>();
    EXPECT_FLOAT_EQ(box->size.y, 0.5f);
    // The box shrinks from the top: its lower edge must stay at the object's position, or the ball
    // would hang above the floor or sink into it.
    EXPECT_NEAR(box->bounds().min.y, shell.transform().position().y, 1e-4f) << "feet stay on the ground";
    EXPECT_FALSE(player.isDead);
}

TEST_P(ShellKickTest, WalkingIntoARestingBallKicksItAwayAtSixAndLeavesThePlayerUnharmed)
{
    const KickCase& c = GetParam();
    QV::Player& player = w.MakePlayer({c.playerX, 0});
    ShellGoombaController& ball = Ball(player, {5, 0});
    w.Frames(1);
    w.Press(c.playerX < 5 ? Key::Right : Key::Left);
    // Waits for the kick itself, at most 90 frames, so the key is released as soon as the ball
    // moves and the player does not run after it.
    for (int i = 0; i < 90 && ball.velocity.x == 0; ++i) w.Frames(1);
    w.Release(c.playerX < 5 ? Key::Right : Key::Left);
    EXPECT_FLOAT_EQ(ball.velocity.x, c.slide);
    w.Seconds(0.5f);
    EXPECT_FALSE(player.isDead);
    // In half a second at 6 units/s the ball covers 3 units, so a gap of 2 leaves room for the
    // player's own last steps.
    EXPECT_GT(std::fabs(X(ball) - X(player)), 2) << "it rolled away";
}

// The case names become part of the test names, where GoogleTest takes letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(EitherSide, ShellKickTest,
                         ::testing::Values(KickCase{"FromTheLeft", 3, 6}, KickCase{"FromTheRight", 7, -6}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShellTest, ARollingBallTurnsAtAWallSmashesABrickAndAWalkerAndKeepsGoing)
{
    QV::Player& player = w.MakePlayer({-15, 0});
    player.SetEnabled(false);
    ShellGoombaController& ball = Ball(player, {5, 0});
    w.Span(10, 0, 11, 3); // a wall to the right
    Ref<QV::BrickController> brick = &w.Make<QV::BrickController>("Brick", {1.3f, 0.3f});
    Ref<QV::RoundGoombaController> walker = &w.Make<QV::RoundGoombaController>("RoundGoomba", {3, 0});
    walker->SetEnabled(false); // stands in the way
    ball.velocity.x = ball.inShellSpeed;

    // At 6 units/s it covers 7.2 units: 5 to the wall at x 10 and, leaving out its width, about 2
    // back, so it is now heading left.
    w.Seconds(1.2f);
    EXPECT_FLOAT_EQ(ball.velocity.x, -6) << "turned at the wall";
    EXPECT_EQ(ball.direction, -1);
    EXPECT_GT(ball.transform().localScale().x, 0) << "faces left, as drawn";
    // By 2.4 s it has covered 14.4 units, more than the 13.7 to the wall and back to the brick at
    // x 1.3, so it has turned a second time.
    w.Seconds(1.2f);
    EXPECT_FALSE(walker) << "flattened on the way back";
    EXPECT_FALSE(brick) << "broken by the side hit";
    EXPECT_GT(w.CountActive("BrickPart"), 0);
    EXPECT_FLOAT_EQ(ball.velocity.x, 6) << "turned at the brick";
}

TEST_F(ShellTest, ABallRollingIntoThePlayerKillsAndOneRollingAwayDoesNot)
{
    QV::Player& player = w.MakePlayer({8, 0});
    player.SetEnabled(false);
    // Same speed as the second ball but on the player's other side: what decides is whether the
    // ball moves toward the player it touches.
    ShellGoombaController& away = Ball(player, {9, 0});
    away.velocity.x = 6; // rolling away to the right
    ShellGoombaController& toward = Ball(player, {2, 0});
    w.Frames(1);
    away.CollisionWithPlayer(player, Hit({-1, 0})); // the player touches its left side: normal -x
    EXPECT_FALSE(player.isDead);
    toward.velocity.x = 6;
    // The player is 6 units off, one second at this speed, so 1.5 s is enough for the ball to
    // arrive.
    w.Seconds(1.5f);
    EXPECT_TRUE(player.isDead) << "rolled into the player";
}

TEST_F(ShellTest, StompingARollingBallStopsItAndStompingARestingOneKicksItBothBounceAtSeven)
{
    QV::Player& player = w.MakePlayer({-10, 0});
    ShellGoombaController& ball = Ball(player, {5, 0});
    ball.velocity.x = 6;
    ball.CollisionWithPlayer(player, Hit({0, 1}));
    EXPECT_FLOAT_EQ(ball.velocity.x, 0);
    EXPECT_FLOAT_EQ(player.velocity.y, ShellGoombaController::kShellStompBounce);

    ball.CollisionWithPlayer(player, Hit({0, 1}));
    EXPECT_FLOAT_EQ(ball.velocity.x, 0) << "a second ray of the same frame does not count";
    // A new frame clears the ignore flag, so the next hit counts as a fresh stomp and kicks the
    // resting ball.
    w.Frames(1);
    ball.CollisionWithPlayer(player, Hit({0, 1}));
    EXPECT_FLOAT_EQ(ball.velocity.x, 6) << "kicked away from the player on its left";
    EXPECT_FLOAT_EQ(player.velocity.y, ShellGoombaController::kShellStompBounce);
    EXPECT_FALSE(player.isDead);
}

TEST_F(ShellTest, ARollingBallBumpsABoxFromTheSideAndARestingBallOnABoxKeepsBumpingIt)
{
    QV::Player& player = w.MakePlayer({-10, 0});
    player.SetEnabled(false);
    // A box that has been bumped turns Empty, which is how the checks below tell that the hit
    // arrived.
    auto& sideBox = w.Make<QV::BoxController>("Box", {7.3f, 0.3f});
    auto& underBox = w.Make<QV::BoxController>("Box", {-3, 0.3f});
    underBox.payload = QV::BoxPayload::Star;
    ShellGoombaController& ball = Ball(player, {5, 0});
    ball.velocity.x = 6;
    // Its feet are at y 0.6, the top of the box centred at 0.3, so it lies on the box without any
    // speed of its own.
    ShellGoombaController& resting = Ball(player, {-3, 0.6f});
    w.Seconds(0.6f);
    EXPECT_EQ(sideBox.type, QV::BoxType::Empty) << "bumped from the side";
    EXPECT_FLOAT_EQ(ball.velocity.x, -6) << "and turned";
    EXPECT_EQ(underBox.type, QV::BoxType::Empty) << "bumped by the ball lying on it";
    EXPECT_FLOAT_EQ(resting.velocity.x, 0);
}

TEST_F(ShellTest, OutOfABoxItRisesForAMomentThenWalksLeft)
{
    QV::Player& player = w.MakePlayer({-10, 0});
    player.SetEnabled(false);
    auto& box = w.Make<QV::BoxController>("Box", {5, 1.5f});
    box.payload = QV::BoxPayload::ShellGoomba;
    w.Frames(1);
    box.HitFromBottom();
    w.Frames(1);
    // The box makes the pill-bug when it is hit, so the test has to look it up in the world.
    auto* shell = w.engine.FindObjectOfType<ShellGoombaController>();
    ASSERT_NE(shell, nullptr);
    const float startY = shell->transform().position().y;
    shell->active = true;
    w.Seconds(0.3f);
    EXPECT_GT(shell->transform().position().y, startY + 0.2f) << "rising";
    w.Seconds(1.5f);
    EXPECT_EQ(shell->direction, -1);
    EXPECT_LT(X(*shell), 5) << "walking left, off the box";
}

TEST_F(ShellTest, AJumpOutOfABoxLandsAndWalksLeftWhicheverWayItFaced)
{
    using Jump = void (ShellGoombaController::*)(SceneObject&);
    struct Case {
        const char* name;
        // A pointer to the member function, so one loop can run both kinds of jump.
        Jump jump;
        int facing; // its direction before the jump
    };
    const Case cases[] = {
        {"jump", &ShellGoombaController::JumpOutOfBox, 1},
        {"jump", &ShellGoombaController::JumpOutOfBox, -1},
        {"bomb jump", &ShellGoombaController::BombJumpOutOfBox, 1},
    };
    for (const Case& c : cases) {
        LevelTestWorld level;
        level.Span(-20, -1, 60, 0);
        auto& box = level.Make<QV::BoxController>("Box", {5, 1.5f});
        auto& shell = level.Make<ShellGoombaController>("ShellGoomba", {5, 1.8f});
        shell.active = true;
        shell.direction = c.facing;
        level.Frames(1);
        (shell.*c.jump)(box.gameObject());
        // Early in the jump: the direction it had before is dropped to 0, and landing picks left,
        // so facing right does not carry over.
        level.Seconds(0.2f);
        EXPECT_EQ(shell.direction, 0) << c.name << ": no walking in the air";
        level.Seconds(1.5f);
        EXPECT_EQ(shell.direction, -1) << c.name << " facing " << c.facing;
        EXPECT_FLOAT_EQ(shell.velocity.x, -shell.speed) << c.name << " facing " << c.facing;
        // The speed alone would not show a creature stuck against something, so the walk is
        // measured too.
        const float x = X(shell);
        level.Seconds(0.5f);
        EXPECT_LT(X(shell), x - 0.3f) << c.name << " facing " << c.facing << ": walking left";
    }
}
