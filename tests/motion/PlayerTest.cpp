/*
 * Steps a Player built in code through simulated frames and checks its jumps, ledge grace,
 * running, contacts, deaths and super form. A test typically lays out spans and boxes, calls
 * MakePlayer, presses keys and then runs a fixed number of frames, or uses RunUntil to wait for a
 * condition. Contacts reach the player in two ways: through the controller's rays, which see the
 * layers in collisionMask, and through the physics bodies. Tests of the second way put the object
 * on the Debris layer, outside that mask.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "MotionTestWorld.hpp"
#include "motion/Controller2D.hpp"
#include "motion/IDialogBlock.hpp"
#include "camera/FollowTarget.hpp"
#include "motion/Player.hpp"
#include "platform/render/Camera.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

using QV::Player;

constexpr float kDt = MotionTestWorld::kDt;
constexpr float kHalfWidth = 0.225f; // the player's collider is 0.45 x 0.56, feet at its position
constexpr float kEps = 1e-3f;

// A player built in code with the construction defaults, on the given ground.
class PlayerTest : public ::testing::Test {
protected:
    // Feet at `feet`; `tune` sets fields before the first frame.
    Player& MakePlayer(Vector2 feet, const std::function<void(Player&)>& tune = {})
    {
        Engine& engine = world.engine;
        engine.BeginConstruction();
        SceneObject& o = engine.CreateObject("Player");
        o.tag = "Player";
        o.SetLayer(Layers::NameToLayer("Player"));
        o.transform().SetPosition(feet);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = {2 * kHalfWidth, 0.56f};
        box.offset = {0, 0.28f};
        o.AddComponent<RigidBody>().bodyType = RigidBody::BodyType::Kinematic;
        o.AddComponent<Controller2D>().collisionMask = LayerMask::Of({"Ground", "Enemies"});
        o.AddComponent<SpriteRenderer>();
        o.AddComponent<Animator>().controller.Set("player");
        Player& p = o.AddComponent<Player>();
        // Runs before EndConstruction, so values worked out from the fields, such as
        // maxJumpVelocity from gravity, are based on the tuned ones.
        if (tune) tune(p);
        engine.EndConstruction(true);
        return p;
    }
    // Frames until `done` holds after one; the count, or -1 if it never did.
    int RunUntil(const std::function<bool()>& done, int maxFrames)
    {
        // The frame runs before the check, so a condition that already holds still costs one frame
        // and the smallest count is 1. Callers ask for 0 or more, which -1 fails.
        for (int i = 1; i <= maxFrames; ++i) {
            world.Frames(1);
            if (done()) return i;
        }
        return -1;
    }
    static Vector2 Feet(const Player& p) { return p.transform().position().xy(); }
    static const CollisionInfo& Flags(const Player& p) { return p.controller()->collisions; }

    MotionTestWorld world;
};

// --- jumping -----------------------------------------------------------------

struct JumpCase {
    const char* name;
    float gravity;
    // Speed of a full jump: the size of gravity times the time to the apex, 0.4 s here, so 10
    // gives 4 and 40 gives 16.
    float expectMax;
    // Speed left after an early release: sqrt(2 * 10 * 1) or sqrt(2 * 40 * 1), enough to rise one
    // unit.
    float expectMin;
    // True when the player is still rising faster than expectMin at the release.
    bool releaseCuts;
};
class JumpTest : public PlayerTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, VelocitiesAndTheCutOnRelease)
{
    const JumpCase& c = GetParam();
    world.AddSpan("Ground", -10, -1, 10, 0);
    Player& p = MakePlayer({0, 0}, [&](Player& made) { made.gravity = c.gravity; });
    int jumps = 0;
    p.jumpDelegate().Add([&](Player&) { ++jumps; });
    world.Frames(2);
    EXPECT_NEAR(p.maxJumpVelocity, c.expectMax, kEps);
    EXPECT_NEAR(p.minJumpVelocity, c.expectMin, kEps);
    ASSERT_TRUE(Flags(p).below);

    world.Press(Key::Up);
    world.Frames(1);
    // Gravity already acts in the frame of the jump: 4 - 10/60 = 3.833 for Defaults, 16 - 40/60 =
    // 15.333 for Steep.
    EXPECT_NEAR(p.velocity.y, c.expectMax + c.gravity * kDt, kEps);
    EXPECT_EQ(jumps, 1);

    world.Release(Key::Up);
    world.Frames(1);
    // The release can lower the speed but not raise it. Steep drops from 15.333 to 8.944; Defaults
    // is at 3.833, already under its minimum of 4.472, and keeps it. One more step of gravity then
    // gives 8.278 and 3.667.
    const float kept = c.releaseCuts ? c.expectMin : c.expectMax + c.gravity * kDt;
    EXPECT_NEAR(p.velocity.y, kept + c.gravity * kDt, kEps);
}

INSTANTIATE_TEST_SUITE_P(Gravity, JumpTest,
                         ::testing::Values(JumpCase{"Defaults", -10, 4, std::sqrt(20.f), false},
                                           JumpCase{"Steep", -40, 16, std::sqrt(80.f), true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- ledge grace ---------------------------------------------------------------

class LedgeGraceTest : public PlayerTest {
protected:
    // Walks right off a ledge at x = 0 until the grace period starts.
    Player& WalkOff()
    {
        world.AddSpan("Ground", -10, -1, 0, 0);
        // Fixed here so that the frame counts in the tests do not hang on the default.
        Player& p = MakePlayer({-1, 0}, [](Player& made) { made.StillCanJumpDT = 0.1f; });
        world.Frames(2);
        world.Press(Key::Right);
        // The first frame that leaves StillCanJump set. If 120 frames do not bring it, started is
        // -1 and the callers' assertion stops the test.
        started = RunUntil([&] { return p.StillCanJump; }, 120);
        return p;
    }
    int started = -1;
};

TEST_F(LedgeGraceTest, StartsWhenWalkingOffAndLastsStillCanJumpDT)
{
    Player& p = WalkOff();
    ASSERT_GE(started, 0);
    EXPECT_GT(Feet(p).x - kHalfWidth, 0 - 0.1f); // past the edge
    EXPECT_FALSE(Flags(p).below);
    EXPECT_LT(p.velocity.y, 0);
    // The frame in which the grace was first seen counts too, hence the 1. If the grace does not
    // end, the sum is 1 - 1 = 0 and fails the lower bound.
    int lasted = 1 + RunUntil([&] { return !p.StillCanJump; }, 60);
    EXPECT_GE(lasted, 6); // 0.1 s at 60 frames per second
    EXPECT_LE(lasted, 7);
}

struct GraceJumpCase {
    const char* name;
    // Against a grace of 6 or 7 frames, 2 falls well inside and 10 well outside.
    int waitFrames; // after the grace period started
    bool expectJump;
};
class GraceJumpTest : public LedgeGraceTest, public ::testing::WithParamInterface<GraceJumpCase> {};

TEST_P(GraceJumpTest, JumpingAfterWalkingOff)
{
    Player& p = WalkOff();
    ASSERT_GE(started, 0);
    world.Frames(GetParam().waitFrames);
    world.Press(Key::Up);
    world.Frames(1);
    // The player is falling by now, so a positive velocity.y means the jump was taken.
    EXPECT_EQ(p.velocity.y > 0, GetParam().expectJump) << "velocity.y " << p.velocity.y;
}

INSTANTIATE_TEST_SUITE_P(Timing, GraceJumpTest,
                         ::testing::Values(GraceJumpCase{"WithinGrace", 2, true},
                                           GraceJumpCase{"AfterGrace", 10, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PlayerTest, JumpingFromTheGroundStartsNoGracePeriod)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    Player& p = MakePlayer({0, 0});
    world.Frames(2);
    world.Press(Key::Up);
    // A default jump lasts 2 * 4 / 10 = 0.8 s, or 48 frames, so 90 cover the rise, the fall and
    // the landing.
    EXPECT_EQ(RunUntil([&] { return p.StillCanJump; }, 90), -1);
}

// --- running ------------------------------------------------------------------

TEST_F(PlayerTest, LeftWinsOverRight)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    Player& p = MakePlayer({0, 0});
    world.Frames(2);
    world.Press(Key::Right);
    world.Press(Key::Left);
    world.Frames(60);
    EXPECT_EQ(p.velocity.x, -p.moveSpeed);
    EXPECT_LT(Feet(p).x, -1);
    EXPECT_TRUE(p.spriteRenderer()->flipX);
}

TEST_F(PlayerTest, TurningInTheAirDropsToAirSpeedUntilLanding)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    // 1.2 s in the air: time to settle on the air speed.
    Player& p = MakePlayer({-8, 0}, [](Player& made) { made.timeToJumpApex = 0.6f; });
    world.Frames(2);
    world.Press(Key::Right);
    world.Frames(60);
    ASSERT_EQ(p.velocity.x, p.moveSpeed);

    world.Press(Key::Up);
    // The jump is taken while still running right, so the turn itself happens in the air.
    world.Frames(1);
    world.Release(Key::Right);
    world.Press(Key::Left);
    // Take-off is at 10 * 0.6 = 6 units/s and the flight lasts 72 frames, so the player is still
    // up after these 51.
    world.Frames(50);
    ASSERT_FALSE(Flags(p).below);
    EXPECT_TRUE(p.airHandling);
    EXPECT_EQ(p.velocity.x, -p.airSpeed);

    ASSERT_GE(RunUntil([&] { return Flags(p).below; }, 60), 0);
    // Landing ends the air handling, but the speed needs time to get from airSpeed back to
    // moveSpeed.
    world.Frames(30);
    EXPECT_FALSE(p.airHandling);
    EXPECT_EQ(p.velocity.x, -p.moveSpeed);
}

// --- what touching things does ---------------------------------------------

TEST_F(PlayerTest, BouncyGroundGivesSevenWithoutLanding)
{
    world.AddSpan("BouncyGround", -2, -2, 2, 0);
    Player& p = MakePlayer({0, 0.5f});
    bool bounced = false, landed = false;
    for (int i = 0; i < 120; ++i) {
        world.Frames(1);
        // The bounce speed is still unchanged at the end of the frame that sets it, so an exact
        // match catches it; later frames add gravity.
        bounced |= p.velocity.y == Player::kBouncyGroundVelocity;
        landed |= Flags(p).below;
    }
    EXPECT_TRUE(bounced);
    EXPECT_FALSE(landed);
    EXPECT_GT(Feet(p).y, -0.5f);
}

class BigEnemyTest : public PlayerTest, public ::testing::WithParamInterface<float> {};

TEST_P(BigEnemyTest, TouchingABigEnemyThrowsThePlayerLeft)
{
    const float side = GetParam();
    world.AddSpan("Ground", -10, -1, 10, 0);
    // The enemy's near face is 0.31 - 0.3 = 0.01 from the player's side, so the first steps toward
    // it touch.
    SceneObject& enemy = world.AddBox("BigGoomba", {side * (kHalfWidth + 0.31f), 0.3f}, {0.6f, 0.6f}, "Enemies");
    Player& p = MakePlayer({0, 0});
    world.Press(side > 0 ? Key::Right : Key::Left);
    // One constant serves both sides: the direction of the knock does not depend on where the
    // enemy stands.
    ASSERT_GE(RunUntil([&] { return p.velocity.x == Player::kBigEnemyKnockX; }, 10), 0);
    EXPECT_TRUE(enemy.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(BothSides, BigEnemyTest, ::testing::Values(1.f, -1.f),
                         [](const auto& testCase) { return std::string(testCase.param > 0 ? "Right" : "Left"); });

TEST_F(PlayerTest, APlatformIsPassableFromBelowAndSolidFromAbove)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    world.AddSpan("Platform", -1.5f, 1.0f, 1.5f, 1.2f);
    // A default jump rises 4 * 4 / 20 = 0.8 and would not reach the top at 1.2; at -40 it rises 16
    // * 16 / 80 = 3.2.
    Player& p = MakePlayer({0, 0}, [](Player& made) { made.gravity = -40; });
    world.Frames(2);
    world.Press(Key::Up);
    ASSERT_GE(RunUntil([&] { return Feet(p).y > 1.2f; }, 60), 0);
    ASSERT_GE(RunUntil([&] { return Flags(p).below; }, 120), 0);
    EXPECT_NEAR(Feet(p).y, 1.2f, kEps);
    world.Frames(10);
    EXPECT_NEAR(Feet(p).y, 1.2f, kEps);
}

TEST_F(PlayerTest, APlatformIsSolidFromTheSide)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    world.AddSpan("Platform", 1, 0, 2, 0.6f);
    Player& p = MakePlayer({0, 0});
    world.Frames(2);
    world.Press(Key::Right);
    world.Frames(60);
    EXPECT_NEAR(Feet(p).x, 1 - kHalfWidth, kEps);
    EXPECT_TRUE(Flags(p).right);
}

struct TouchCase {
    const char* tag;
    bool expectDead;
};
class TouchTest : public PlayerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTest, WalkingIntoIt)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    // Both cases use the same shape, so the tag alone makes the difference.
    world.AddSpan(GetParam().tag, 1, 0, 1.6f, 0.4f);
    Player& p = MakePlayer({0, 0});
    world.Press(Key::Right);
    world.Frames(60);
    EXPECT_EQ(p.isDead, GetParam().expectDead);
}

INSTANTIATE_TEST_SUITE_P(Tags, TouchTest,
                         ::testing::Values(TouchCase{"Spikes", true}, TouchCase{"Ground", false}),
                         [](const auto& testCase) { return std::string(testCase.param.tag); });

TEST_F(PlayerTest, SpikesFallingOnThePlayerKillByContact)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    SceneObject& spikes = world.AddBox("Spikes", {0, 2}, {0.6f, 0.4f}, "Debris"); // the rays do not see it
    // With a body of its own the box falls, 1.24 units from its underside at 1.8 to the player's
    // head at 0.56.
    spikes.AddComponent<RigidBody>();
    Player& p = MakePlayer({0, 0});
    EXPECT_GE(RunUntil([&] { return p.isDead; }, 120), 0);
}

TEST_F(PlayerTest, TouchingTheFlagPoleStartsTheSlide)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    // Its left face is at 0.225, flush with the player's side, so no key is needed to touch it.
    SceneObject& pole = world.AddBox("FlagPole", {kHalfWidth + 0.05f, 2}, {0.1f, 4});
    Player& p = MakePlayer({0, 2});
    world.Frames(1);
    EXPECT_TRUE(p.goingDownFlagPole);
    EXPECT_TRUE(p.ignoreInput);
    EXPECT_NEAR(Feet(p).x, pole.transform().position().x - Player::kPoleOffsetX, kEps);
    EXPECT_EQ(pole.GetComponent<BoxCollider>(), nullptr); // caught once only

    ASSERT_GE(RunUntil([&] { return Flags(p).below; }, 60), 0);
    EXPECT_NEAR(Feet(p).y, 0, kEps);
    EXPECT_EQ(p.velocity.x, 0);
}

// --- dying ----------------------------------------------------------------------

TEST_F(PlayerTest, FallingBelowMinusOneKills)
{
    world.AddSpan("Ground", -10, -1, 0, 0);
    Player& p = MakePlayer({1, 0.5f});
    bool died = false;
    for (int i = 0; i < 180 && !died; ++i) {
        // The player compares its height before it moves in a frame, so the step that carries it
        // past the limit does not kill yet; the next one does. The height from before the step
        // therefore decides.
        const float yBefore = Feet(p).y;
        world.Frames(1);
        died = p.isDead;
        EXPECT_EQ(died, yBefore < Player::kFallDeathY) << "frame " << i << " y " << yBefore;
    }
    ASSERT_TRUE(died);
    EXPECT_EQ(p.gameObject().layer(), Layers::NameToLayer("Trigger"));
    EXPECT_TRUE(p.controller()->handleNoCollisions);
    // At the end of the death frame two steps of gravity are already in the speed: with gravity at
    // -10 that is 0.333 below the pop.
    EXPECT_NEAR(p.velocity.y, Player::kDeathPopVelocity + 2 * p.gravity * kDt, kEps);
}

class FollowCameraTest : public PlayerTest, public ::testing::WithParamInterface<bool> {};

// A vertically scrolling camera lets the player fall below the level's
// floor line, but never for ever: far below the view's bottom edge it kills.
TEST_P(FollowCameraTest, WhileTheCameraScrollsVerticallyOnlyAFallFarBelowTheViewKills)
{
    const bool scrolls = GetParam();
    SceneObject& camera = world.engine.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    QV::FollowTarget& follow = camera.AddComponent<QV::FollowTarget>();
    follow.scrollVertically = scrolls;
    Player& p = MakePlayer({0, 0.5f}); // nothing below
    follow.target = &p.gameObject();
    // Without scrolling the player dies on the way, pops up and falls on while dead, so it still
    // gets to -3.
    ASSERT_GE(RunUntil([&] { return Feet(p).y < -3; }, 300), 0);
    EXPECT_EQ(p.isDead, !scrolls);
    EXPECT_EQ(follow.target.get() == nullptr, !scrolls); // a death stops the camera following
    if (!scrolls) return;

    const Camera& view = *camera.GetComponent<Camera>();
    // Worked out once, with the player just below -3, so the view has to keep its height from here
    // on for the bounds below to fit.
    const float floor = view.transform().position().y - view.halfHeight - Player::kFallBelowView;
    float yBefore = Feet(p).y;
    for (int i = 0; i < 300 && !p.isDead; ++i) {
        yBefore = p.transform().position().y;
        world.Frames(1);
    }
    ASSERT_TRUE(p.isDead) << "fell for ever";
    EXPECT_LT(yBefore, floor);
    EXPECT_GT(yBefore, floor - 1) << "died as soon as it was far below the view";
}

INSTANTIATE_TEST_SUITE_P(Scrolling, FollowCameraTest, ::testing::Bool(),
                         [](const auto& testCase) { return std::string(testCase.param ? "Scrolls" : "Fixed"); });

TEST_F(PlayerTest, TheDeadPlayerPopsUpAndFallsThroughEverything)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    Player& p = MakePlayer({0, 0});
    world.Frames(2);
    p.Die();
    float highest = 0;
    for (int i = 0; i < 180; ++i) {
        world.Frames(1);
        highest = std::max(highest, Feet(p).y);
        EXPECT_FALSE(Flags(p).below);
    }
    EXPECT_GT(highest, 1);
    EXPECT_LT(Feet(p).y, -5);
}

TEST_F(PlayerTest, TheSuperFormIgnoresDieUntilItFallsOutOfTheLevel)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    // GoSuper sizes the collider from this sprite, which is why the test has to set it.
    Player& p = MakePlayer({0, 0}, [](Player& made) { made.superSprite.Set("player_super_idle"); });
    world.Frames(2);
    p.GoSuper();
    EXPECT_TRUE(p.isSuper);
    EXPECT_EQ(p.currentAnim, p.SUPER);
    const Vector2 size = Sprite::Load("player_super_idle")->WorldSize();
    EXPECT_EQ(p.gameObject().GetComponent<BoxCollider>()->size, size);
    EXPECT_EQ(p.controller()->horizontalRayCount, 8);
    EXPECT_EQ(p.controller()->verticalRayCount, 8);
    EXPECT_FALSE(p.animator()->enabled());

    p.Die();
    EXPECT_FALSE(p.isDead);
    // It sinks through the ground and dies below the level.
    float yBefore = Feet(p).y;
    for (int i = 0; i < 300 && !p.isDead; ++i) {
        yBefore = Feet(p).y;
        world.Frames(1);
    }
    ASSERT_TRUE(p.isDead);
    EXPECT_LT(yBefore, Player::kFallDeathY);
}

} // namespace

namespace {
// Stands in for the talking block, which lives with the traps.
class FakeDialogBlock final : public Behaviour, public QV::IDialogBlock {
    SNW_COMPONENT(FakeDialogBlock)
public:
    // Set by the test; the two counters record what the player asked of the block.
    bool spiked = false;
    int opened = 0;
    int spikesShown = 0;
    bool IsSpiked() const override { return spiked; }
    void ShowDialogBox(bool) override { ++opened; }
    void ShowSpikes() override { ++spikesShown; }
};

struct DialogCase {
    const char* name;
    bool spiked;
    bool fromBelow; // jump into it from under it, or land on it from above
    bool talks;
    bool dead;
};
class DialogBlockTest : public PlayerTest, public ::testing::WithParamInterface<DialogCase> {};
} // namespace

TEST_P(DialogBlockTest, TalksWhenBumpedFromBelowAndTheSpikedOneKills)
{
    const DialogCase& c = GetParam();
    world.AddSpan("Ground", -10, -1, 10, 0);
    // Its underside is at 0.7 and the standing player's head at 0.56, so a rise of 0.14 bumps it;
    // a default jump manages 0.8.
    SceneObject& block = world.AddBox("DialogBlock", {0, 1.0f}, {0.6f, 0.6f}); // a full jump reaches it
    auto& fake = block.AddComponent<FakeDialogBlock>();
    fake.spiked = c.spiked;
    // From 2.5 the player falls 1.2 to the block's top at 1.3, which takes about 30 of the 62
    // frames.
    Player& p = MakePlayer(c.fromBelow ? Vector2{0, 0} : Vector2{0, 2.5f});
    world.Frames(2); // on the ground first
    if (c.fromBelow) world.Press(Key::Up);
    world.Frames(60);
    // Each ray that meets the block asks it; the block itself ignores a second ask while open.
    EXPECT_EQ(fake.opened > 0, c.talks);
    // Every kept ray hit on the spiked block shows its spikes again; harmless.
    EXPECT_EQ(fake.spikesShown > 0, c.spiked);
    EXPECT_EQ(p.isDead, c.dead);
}

INSTANTIATE_TEST_SUITE_P(Sides, DialogBlockTest,
                         ::testing::Values(DialogCase{"TalkingFromBelow", false, true, true, false},
                                           DialogCase{"TalkingStoodOn", false, false, false, false},
                                           DialogCase{"SpikedFromBelow", true, true, false, true},
                                           DialogCase{"SpikedStoodOn", true, false, false, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct ContactCase {
    const char* tag;
    float sideways; // units/s the thing moves at the player
    // Wreckingball kills at 14 and not at 4, so for that tag the speed counts; a Crate is harmless
    // at the same 4 at which a Piano kills.
    bool dead;
};
class ContactDeathTest : public PlayerTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactDeathTest, ThingsThatHitThePlayer)
{
    const ContactCase& c = GetParam();
    world.AddSpan("Ground", -10, -1, 10, 0);
    Player& p = MakePlayer({0, 0});
    // On a layer the rays do not see, so only the physics contact can tell.
    SceneObject& thing = world.AddBox(c.tag, {-1.5f, 0.35f}, {0.6f, 0.6f}, "Debris");
    auto& body = thing.AddComponent<RigidBody>();
    // Without gravity it flies level, its underside 0.05 above the ground, and does not rub on it.
    body.gravityScale = 0;
    world.Frames(1);
    body.SetVelocity({c.sideways, 0});
    // It has 0.975 to cover; at 4 units/s that takes about 15 frames, and 40 frames would carry it
    // 2.67.
    world.Frames(40);
    EXPECT_EQ(p.isDead, c.dead);
}

INSTANTIATE_TEST_SUITE_P(Tags, ContactDeathTest,
                         ::testing::Values(ContactCase{"Piano", 4, true}, ContactCase{"Rocket", 4, true},
                                           ContactCase{"Laser", 4, true}, ContactCase{"Wreckingball", 14, true},
                                           ContactCase{"Wreckingball", 4, false}, ContactCase{"Crate", 4, false}),
                         [](const auto& testCase) {
                             // Wreckingball appears twice and gtest wants the names in a suite to
                             // be unique, so the speed is added: Wreckingball14 and Wreckingball4.
                             return std::string(testCase.param.tag) + std::to_string(int(testCase.param.sideways));
                         });
