/*
 * Drives a player into pipes built in code and checks the entry, the slide and what comes after
 * it. PipeTravelTest owns the world and builds a pipe from a PipeShape; the tests add ground and a
 * player, run a few frames so the zone notices it, queue Down where a key is needed and wait with
 * RunUntil until ignoreInput shows that the pipe has taken over. From there the checks count
 * frames at 60 a second: 0.3 s of centring, 2 s of slide, then release or take-off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "TestPlayer.hpp"
#include "camera/FollowTarget.hpp"
#include "motion/PipeController.hpp"
#include "platform/render/Camera.hpp"
#include "ui/UIGameSceneController.hpp"

namespace {

using QV::PipeController;
using QV::Player;

constexpr float kDt = MotionTestWorld::kDt;
constexpr float kSlide = 1.6f; // units: 0.8 units/s for 2 s

// A pipe whose object sits at `at`, with its entry zone (a trigger box) at
// `zoneCentre` of `zoneSize`, a solid mouth piece and a riding point child.
struct PipeShape {
    Vector2 at;
    Vector2 zoneCentre, zoneSize;
    Vector2 mouthCentre, mouthSize;
    // Runs after MakePipe's own settings, so it can override them; left empty for the plain
    // vertical pipes.
    std::function<void(PipeController&)> tune;
};

class PipeTravelTest : public ::testing::Test {
protected:
    // Everything is built between BeginConstruction and EndConstruction, so the children, the zone
    // and the tuned fields are in place when construction ends. The shape's points are world
    // positions, which keeps a case readable next to the player's feet.
    PipeController& MakePipe(const PipeShape& s)
    {
        Engine& engine = world.engine;
        engine.BeginConstruction();
        SceneObject& o = engine.CreateObject("Pipe");
        o.transform().SetPosition(s.at);
        engine.CreateObject("RidingPoint", &o);
        SceneObject& mouth = engine.CreateObject("Top", &o);
        mouth.tag = "Ground";
        mouth.SetLayer(Layers::NameToLayer("Ground"));
        mouth.transform().SetPosition(s.mouthCentre);
        mouth.AddComponent<BoxCollider>().SetSize(s.mouthSize);
        auto& zone = o.AddComponent<BoxCollider>();
        zone.isTrigger = true;
        zone.size = s.zoneSize;
        // The collider takes its centre relative to the object: a zone centred at (0, 1.5) on a
        // pipe at (0, 1.2) gets the offset (0, 0.3). With a height of 0.6 it spans y 1.2 to 1.8,
        // starting where the mouth piece ends.
        zone.offset = s.zoneCentre - s.at;
        PipeController& pipe = o.AddComponent<PipeController>();
        pipe.top = &mouth;
        pipe.canGoDown = true;
        if (s.tune) s.tune(pipe);
        engine.EndConstruction(true);
        return pipe;
    }
    // Frames until `done`; false if it never held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames)
    {
        // The condition is looked at after a frame, not before the first, so a state that already
        // holds still costs one frame. The limit keeps a sequence that never starts from hanging
        // the test.
        for (int i = 0; i < maxFrames; ++i) {
            world.Frames(1);
            if (done()) return true;
        }
        return false;
    }
    // The player's position is at its feet: standing on ground whose top is at y 0 gives 0.
    static Vector2 Feet(const Player& p) { return p.transform().position().xy(); }

    MotionTestWorld world;
};

// --- the three ways in ---------------------------------------------------------

struct EntryCase {
    const char* name;
    PipeShape pipe;
    Vector2 playerFeet;
    bool pressDown;
    bool centreOnX;  // else on y
    Vector2 slide;   // unit direction of the slide
};
class PipeEntryTest : public PipeTravelTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(PipeEntryTest, CentresOnThePipeThenSlidesInBehindIt)
{
    const EntryCase& c = GetParam();
    world.AddSpan("Ground", -5, -1, 5, 0);
    PipeController& pipe = MakePipe(c.pipe);
    Player& p = MakeTestPlayer(world, c.playerFeet);
    if (c.pressDown) {
        world.Frames(3); // let the zone see the player
        world.Press(Key::Down);
    }
    // The frame that sets ignoreInput is the zero point for the frame counts below, so it is
    // awaited one frame at a time.
    ASSERT_TRUE(RunUntil([&] { return p.ignoreInput; }, 5)) << "the sequence starts";
    EXPECT_TRUE(p.dontCallMoveOnController);
    EXPECT_EQ(p.spriteRenderer()->sortingLayer, "PipeRocket") << "drawn behind the pipe";

    const Vector2 pipeAt = pipe.transform().position().xy();
    // Centring runs across the slide: on x for a vertical pipe, on y for a sideways one.
    auto along = [&](Vector2 v) { return c.centreOnX ? v.x : v.y; };
    const float offset = along(Feet(p)) - along(pipeAt);
    // One frame of centring is the tolerance, so the count may be off by one: 0.3 units in 0.3 s
    // is 1 unit/s, or 0.0167 units a frame.
    const float centringStep = std::fabs(offset) / 0.3f * kDt;
    world.Frames(18); // 0.3 s of centring
    EXPECT_NEAR(along(Feet(p)), along(pipeAt), centringStep + 1e-4f) << "aligned with the pipe";

    const Vector2 slideStart = Feet(p);
    world.Frames(121); // 2 s of sliding and the frame that ends it
    const Vector2 moved = Feet(p) - slideStart;
    // Both axes are checked, so a drift across the slide fails too. The tolerance is one frame of
    // sliding, 0.0133 units, plus 0.02.
    EXPECT_NEAR(moved.x, c.slide.x * kSlide, 0.8f * kDt + 0.02f);
    EXPECT_NEAR(moved.y, c.slide.y * kSlide, 0.8f * kDt + 0.02f);
}

// The three starts lie 0.3, 0.2 and 0.2 units off the pipe's axis, so each case has something to
// centre. In the two vertical ones the object sits on the mouth's open edge: 0.9 + 0.3 = 1.2 for
// the top, 1.7 - 0.3 = 1.4 for the bottom.
INSTANTIATE_TEST_SUITE_P(
    Directions, PipeEntryTest,
    ::testing::Values(
        // Standing 0.3 left of a vertical pipe's centre and pressing down.
        EntryCase{"FromAbove",
                  {{0, 1.2f}, {0, 1.5f}, {1.2f, 0.6f}, {0, 0.9f}, {1.2f, 0.6f}, {}},
                  {-0.3f, 1.2f}, true, true, {0, -1}},
        // Walking into a sideways pipe's mouth on the ground, no key needed;
        // its opening sits 0.2 above the feet.
        EntryCase{"FromTheSide",
                  {{1.2f, 0.2f}, {0.5f, 0.4f}, {0.4f, 0.8f}, {1.5f, 0.6f}, {0.6f, 1.2f},
                   [](PipeController& p) { p.verticalPipe = false; }},
                  {0.45f, 0}, false, false, {1, 0}},
        // Under a pipe hanging from above: its zone takes the player up.
        EntryCase{"FromBelow",
                  {{0.2f, 1.4f}, {0.2f, 0.5f}, {1.2f, 0.4f}, {0.2f, 1.7f}, {1.2f, 0.6f},
                   [](PipeController& p) { p.flipY = true; }},
                  {0, 0}, false, true, {0, 1}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PipeTravelTest, AnAlreadyCentredPlayerOnlyWaitsBeforeSinking)
{
    world.AddSpan("Ground", -5, -1, 5, 0);
    MakePipe({{0, 1.2f}, {0, 1.5f}, {1.2f, 0.6f}, {0, 0.9f}, {1.2f, 0.6f}, {}});
    Player& p = MakeTestPlayer(world, {0, 1.2f});
    world.Frames(3);
    world.Press(Key::Down);
    ASSERT_TRUE(RunUntil([&] { return p.ignoreInput; }, 5));
    const Vector2 start = Feet(p);
    // One frame short of the 18 that make 0.3 s, so the slide must not have begun.
    world.Frames(17);
    EXPECT_EQ(Feet(p).x, start.x);
    EXPECT_EQ(Feet(p).y, start.y) << "no sinking during the 0.3 s of centring";
    // 47 frames are 0.78 s; less the 0.3 s wait, 0.48 s at 0.8 units/s is about 0.39 units, safely
    // past the 0.3 asked for.
    world.Frames(30);
    EXPECT_LT(Feet(p).y, start.y - 0.3f);
}

TEST_F(PipeTravelTest, ASidewaysPipeIsNotEnteredInTheAir)
{
    // The sideways pipe of the entry cases raised by 0.8, which leaves its mouth out of reach of
    // the ground.
    MakePipe({{1.2f, 1.0f}, {0.5f, 1.2f}, {0.4f, 0.8f}, {1.5f, 1.4f}, {0.6f, 1.2f},
              [](PipeController& p) { p.verticalPipe = false; }});
    world.AddSpan("Ground", -5, -1, 5, 0);
    Player& p = MakeTestPlayer(world, {0.45f, 1.0f}); // in the mouth, falling
    world.Frames(4);
    // Shows that the zone did notice the player; without this the next check would also pass for a
    // player who missed the zone.
    EXPECT_TRUE(p.canGoDownPipe);
    EXPECT_FALSE(p.ignoreInput) << "only walking in on the ground enters";
}

TEST_F(PipeTravelTest, LeavingTheZoneClearsTheFlagAndThePipe)
{
    world.AddSpan("Ground", -5, -1, 5, 0);
    MakePipe({{0, 1.2f}, {0, 1.5f}, {1.2f, 0.6f}, {0, 0.9f}, {1.2f, 0.6f}, {}});
    Player& p = MakeTestPlayer(world, {0, 1.2f});
    world.Frames(3);
    EXPECT_TRUE(p.canGoDownPipe);
    EXPECT_TRUE(p.pipe);
    // The zone reaches only to x 0.6, so this is well clear of it.
    p.transform().SetPosition({3, 0});
    world.Frames(3);
    EXPECT_FALSE(p.canGoDownPipe);
    EXPECT_FALSE(p.pipe);
}

// --- what follows the slide --------------------------------------------------------

TEST_F(PipeTravelTest, AHollowPipeLetsThePlayerFallThroughUnderItsOwnControl)
{
    world.AddSpan("Ground", -5, -1, 5, 0);
    // Three units tall, mouth on top; hollow, so neither piece is solid.
    MakePipe({{0, 3}, {0, 3.3f}, {1.2f, 0.6f}, {0, 1.5f}, {1.2f, 3.0f}, [](PipeController& p) { p.hollow = true; }});
    Player& p = MakeTestPlayer(world, {0.2f, 3.05f});
    // Kept short because nothing solid holds the player up here: it is already falling while the
    // zone notices it.
    world.Frames(2);
    world.Press(Key::Down);
    ASSERT_TRUE(RunUntil([&] { return p.ignoreInput; }, 5));
    EXPECT_EQ(p.spriteRenderer()->sortingLayer, "Player") << "a hollow pipe hides nobody";
    // Centring and slide take 2.3 s, or 138 frames; 160 leaves some slack.
    ASSERT_TRUE(RunUntil([&] { return !p.ignoreInput; }, 160)) << "let go after the slide";
    EXPECT_FALSE(p.dontCallMoveOnController);
    // The slide covers about 1.6 of the 3 units, so the rest is an ordinary fall, for which 1.5 s
    // is allowed.
    world.Frames(90);
    EXPECT_NEAR(Feet(p).y, 0, 0.01f) << "fell through the pipe onto the ground below";
    EXPECT_TRUE(p.controller()->collisions.below);
    EXPECT_FALSE(p.isDead);
}

TEST_F(PipeTravelTest, TheRocketPipeTakesOffWithThePlayerAndKillsIt)
{
    world.AddSpan("Ground", -5, -1, 5, 0);
    world.engine.BeginConstruction();
    SceneObject& cam = world.engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    auto& follow = cam.AddComponent<QV::FollowTarget>();
    world.engine.EndConstruction(true);
    PipeController& pipe = MakePipe({{0, 1.2f}, {0, 1.5f}, {1.2f, 0.6f}, {0, 0.9f}, {1.2f, 0.6f}, {}});
    Player& p = MakeTestPlayer(world, {0, 1.2f});
    // Set so that its clearing at take-off can be seen; the player has to exist first.
    follow.target = &p.gameObject();
    world.Frames(3);
    world.Press(Key::Down);
    ASSERT_TRUE(RunUntil([&] { return pipe.fly; }, 160)) << "takes off after the slide";

    EXPECT_EQ(p.transform().parent(), &pipe.RidingPoint().transform()) << "the player rides the pipe";
    EXPECT_FALSE(follow.target) << "the camera stays behind";
    const float startY = pipe.transform().position().y;
    // Taken at take-off and compared a second later, to show that the rider moves with the pipe
    // and is not left behind or dragged after it.
    const float riderOffset = p.transform().position().y - startY;
    world.Frames(60);
    EXPECT_NEAR(pipe.transform().position().y - startY, 20, 20 * kDt + 1e-3f) << "20 units per second";
    EXPECT_NEAR(p.transform().position().y - pipe.transform().position().y, riderOffset, 1e-3f);
    EXPECT_FALSE(p.isDead);

    // With the 60 frames above this makes 238, two short of the 240 in 4 s. The four that follow
    // reach 242, so the death is pinned to within a few frames.
    world.Frames(3 * 60 - 2);
    EXPECT_FALSE(p.isDead) << "still aboard just before 4 s";
    world.Frames(4);
    EXPECT_TRUE(p.isDead) << "dies 4 s after take-off";
    EXPECT_EQ(p.transform().parent(), nullptr) << "let go of the pipe first";
}

// --- the HUD's down button ------------------------------------------------------------

struct ButtonCase {
    const char* name;
    int arrows;
    bool shootShownAfter;
};
class PipeButtonTest : public PipeTravelTest, public ::testing::WithParamInterface<ButtonCase> {};

// The player is moved onto the pipe and off again, and the two HUD buttons are read each time.
// Nothing here hands the HUD to the pipe; the test only fills in the HUD's two button references.
TEST_P(PipeButtonTest, AVerticalPipeSwapsTheShootButtonForTheDownButton)
{
    const ButtonCase& c = GetParam();
    world.AddSpan("Ground", -5, -1, 5, 0);
    Engine& engine = world.engine;
    SceneObject& hudObject = engine.CreateObject("HUD");
    auto& hud = hudObject.AddComponent<QV::UIGameSceneController>();
    SceneObject& down = engine.CreateObject("DownButton", &hudObject);
    SceneObject& shoot = engine.CreateObject("ShootButton", &hudObject);
    hud.downArrow = &down;
    hud.shootArrow = &shoot;
    // Starts hidden, so finding it active later proves that stepping onto the pipe showed it.
    down.SetActive(false);
    MakePipe({{0, 1.2f}, {0, 1.5f}, {1.2f, 0.6f}, {0, 0.9f}, {1.2f, 0.6f}, {}});
    Player& p = MakeTestPlayer(world, {3, 0});
    world.Frames(2);
    p.SetArrows(c.arrows);

    p.transform().SetPosition({0, 1.2f}); // onto the pipe
    world.Frames(3);
    EXPECT_TRUE(down.activeSelf());
    EXPECT_FALSE(shoot.activeSelf());

    p.transform().SetPosition({3, 0}); // and off again
    world.Frames(3);
    EXPECT_FALSE(down.activeSelf());
    // Leaving the pipe brings the shoot button back only for a player with arrows: hidden with 0,
    // shown with 2.
    EXPECT_EQ(shoot.activeSelf(), c.shootShownAfter);
    // The static pointer outlives this test's world, so it is cleared before the next case builds
    // its own HUD. The checks above are EXPECTs, which do not return early, so a failed one still
    // gets here.
    QV::UIGameSceneController::instance = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Arrows, PipeButtonTest,
                         ::testing::Values(ButtonCase{"NoArrowsHidesShoot", 0, false},
                                           ButtonCase{"ArrowsBringShootBack", 2, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
