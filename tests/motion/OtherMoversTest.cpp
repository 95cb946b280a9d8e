/*
 * Builds small physics worlds, runs them frame by frame and compares where things end up with
 * hand-worked numbers. The obstacle cases put one falling piece over a box whose tag and withBox
 * setting decide whether it passes, and a spinner checks a plain rate. The hero fixture assembles
 * ground, body, feet marker and animator before the first frame and lets the hero settle, so its
 * tests start from standing. The last test loads a whole scene in a GameHost and steers it with a
 * script of numbered frames, so its RunFrames counts must stay in step with that script.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MotionTestWorld.hpp"
#include "app/GameHost.hpp"
#include "motion/CharacterHero_Move.hpp"
#include "motion/MantainInertia.hpp"
#include "motion/RotateObject.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Animator.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

namespace {

using QV::CharacterHero_Move;
using QV::MantainInertia;

// --- a piece that keeps its speed through some kinds of objects ---------------------

struct InertiaCase {
    const char* name;
    const char* tag;
    bool withBox;
    bool passes;
};
// One body serves the five cases; the table below supplies tag, withBox and the expected outcome.
// "Box" appears twice because withBox changes its result, while "Ground" stops the piece even with
// withBox on.
class MantainInertiaTest : public ::testing::TestWithParam<InertiaCase> {};

TEST_P(MantainInertiaTest, AFallingPieceMeetsSomethingInItsWay)
{
    const InertiaCase& c = GetParam();
    MotionTestWorld world;
    // Centred at y 1 and 0.4 tall, so its top is at 1.2. A piece 0.3 tall that rests on it has its
    // centre near 1.35, which is why the stopped case asks for more than 1.2.
    SceneObject& obstacle = world.AddBox(c.tag, {0, 1}, {2, 0.4f});
    // Kinematic, so the impact cannot push the obstacle out of the way and let the piece by.
    obstacle.AddComponent<RigidBody>().bodyType = RigidBody::BodyType::Kinematic;

    world.engine.BeginConstruction();
    SceneObject& piece = world.engine.CreateObject("Piece");
    piece.transform().SetPosition({0, 3});
    piece.AddComponent<BoxCollider>().size = {0.3f, 0.3f};
    auto& body = piece.AddComponent<RigidBody>();
    // Without gravity the speed stays at 5 units/s, so the velocity check after the crossing can
    // be tight. In 60 frames, one second, an unhindered piece goes from y 3 to about -2.
    body.gravityScale = 0;
    MantainInertia& inertia = piece.AddComponent<MantainInertia>();
    inertia.withBox = c.withBox;
    world.engine.EndConstruction(true);
    body.SetVelocity({0, -5});

    world.Frames(60);
    if (c.passes) {
        EXPECT_LT(piece.transform().position().y, 0) << "straight through";
        EXPECT_NEAR(body.velocity().y, -5, 0.01f) << "without losing speed";
        EXPECT_NEAR(body.velocity().x, 0, 0.01f);
    } else {
        EXPECT_GT(piece.transform().position().y, 1.2f) << "stopped on top of it";
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, MantainInertiaTest,
                         ::testing::Values(InertiaCase{"Player", "Player", false, true},
                                           InertiaCase{"Brick", "Brick", false, true},
                                           InertiaCase{"BoxWithoutWithBox", "Box", false, false},
                                           InertiaCase{"BoxWithWithBox", "Box", true, true},
                                           InertiaCase{"Ground", "Ground", true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RotateObjectTest, SpinsAtItsRateAboutZ)
{
    MotionTestWorld world;
    SceneObject& o = world.engine.CreateObject("Spinner");
    o.AddComponent<QV::RotateObject>().axisSpeed = {0, 0, 90};
    // 60 frames are one second, so a rate of 90 turns the object by 90 degrees.
    world.Frames(60);
    EXPECT_NEAR(o.transform().localRotation(), 90, 0.01f);
}

// --- the physics hero ------------------------------------------------------------------

class HeroTest : public ::testing::Test {
protected:
    HeroTest()
    {
        world.AddSpan("Ground", -20, -1, 20, 0);
        world.engine.BeginConstruction();
        SceneObject& o = world.engine.CreateObject("Hero");
        // The box is 0.5 tall and centred on the object, so y 0.25 puts its underside on the
        // ground's top at 0. The feet marker, 0.25 below the centre, lands on the same height.
        o.transform().SetPosition({0, 0.25f});
        o.AddComponent<BoxCollider>().size = {0.4f, 0.5f};
        body = &o.AddComponent<RigidBody>();
        body->freezeRotation = true;
        body->mass = 2;
        o.AddComponent<Animator>();
        SceneObject& feet = world.engine.CreateObject("GroundCheck", &o);
        feet.transform().SetLocalPosition({0, -0.25f, 0});
        hero = &o.AddComponent<CharacterHero_Move>();
        // The ground check needs all three fields, so they are set before construction ends and
        // the first frame runs.
        hero->grCheck = &feet;
        hero->grRadius = 0.1f;
        hero->wtGround = LayerMask::Of({"Ground"});
        world.engine.EndConstruction(true);
        world.Frames(20); // settle on the ground
    }
    float Y() const { return hero->transform().position().y; }

    MotionTestWorld world;
    RigidBody* body = nullptr;
    CharacterHero_Move* hero = nullptr;
};

TEST_F(HeroTest, JumpsFromTheGroundButNotInTheAir)
{
    ASSERT_TRUE(hero->ground);
    world.Press(Key::Up);
    world.Frames(1);
    world.Release(Key::Up);
    world.Frames(10);
    // The centre rests at about 0.25, so passing 0.5 means the hero has really left the ground.
    EXPECT_GT(Y(), 0.5f) << "up it goes";
    EXPECT_FALSE(hero->ground);
    EXPECT_FALSE(hero->anim->GetBool("Ground"));
    // Taken before the second press. Gravity alone can only lower it over the next two frames, so
    // any new push would show as a higher value.
    const float vy = body->velocity().y;
    world.Press(Key::Up);
    world.Frames(1);
    world.Release(Key::Up);
    world.Frames(1);
    EXPECT_LT(body->velocity().y, vy) << "no second push in the air";
}

TEST_F(HeroTest, RunsAtMaxSpeedAndTurnsToFaceItsWay)
{
    world.Press(Key::Left);
    world.Frames(60);
    EXPECT_NEAR(body->velocity().x, -hero->maxSpeed, 0.2f) << "the smoothed axis reaches full (less a little ground friction)";
    EXPECT_FALSE(hero->right);
    EXPECT_LT(hero->transform().localScale().x, 0) << "mirrored";
    // Expected to be +1 although the hero runs left: the parameter tells how fast, not which way.
    EXPECT_NEAR(hero->anim->GetFloat("Speed"), 1, 1e-3f);
}

TEST_F(HeroTest, TheAttackKeyTogglesTheAttackPose)
{
    // The released frame between presses makes each one a new key press, and each must flip the
    // pose: on, off, on.
    for (bool expected : {true, false, true}) {
        world.Press(Key::Shoot);
        world.Frames(1);
        world.Release(Key::Shoot);
        world.Frames(1);
        EXPECT_EQ(hero->anim->GetBool("Attack"), expected);
    }
}

} // namespace

namespace {

// The knight as HeroDemo builds it: its ground check, its mask and its jump
// push all set by the template.
TEST(HeroDemoTest, TheKnightRunsJumpsAndLandsInItsScene)
{
    TempDataFolder folder;
    // Made before the host, so warnings from start-up and scene loading are counted too by the
    // check at the end. The folder comes first of all and is therefore destroyed last, after the
    // host.
    LogCapture log;
    GameHost host{{}};
    std::string error;
    ASSERT_TRUE(host.LoadScene("HeroDemo", error)) << error;
    ASSERT_TRUE(host.SetInputScriptText("30 down Right\n90 up Right\n120 down Up\n122 up Up\n", error)) << error;
    // Stops just short of the first scripted key at frame 30, so the start position is that of a
    // hero at rest.
    host.RunFrames(29);
    auto* hero = host.engine().FindObjectOfType<CharacterHero_Move>();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->ground) << "standing on the ground";
    const Vector3 start = hero->transform().position();
    // Now at frame 129: Right was held from 30 to 90 and Up went down at 120, so the hero has
    // finished its run and is some nine frames into the jump.
    host.RunFrames(100);
    EXPECT_GT(hero->transform().position().x, start.x + 3) << "ran right";
    EXPECT_EQ(hero->anim->currentStateName(), CharacterHero_Move::kJumpState) << "in the air";
    // Samples frames 130 to 169 one by one. A push of 7 units/s against a gravity near 9.8 peaks
    // after about 0.71 s, 43 frames, so the top falls near frame 163, inside the window. Its
    // height is 49 / 19.6 = 2.5.
    const float top = [&] {
        float best = 0;
        for (int i = 0; i < 40; ++i) {
            host.RunFrames(1);
            best = std::max(best, hero->transform().position().y);
        }
        return best;
    }();
    EXPECT_NEAR(top - start.y, 2.5f, 0.4f) << "7 units/s up under the world's gravity";
    host.RunFrames(60);
    EXPECT_TRUE(hero->ground) << "and down again";
    EXPECT_NEAR(hero->transform().position().y, start.y, 0.02f);
    EXPECT_EQ(log.Count(Log::Level::Warning) + log.Count(Log::Level::Error), 0u);
}

} // namespace
