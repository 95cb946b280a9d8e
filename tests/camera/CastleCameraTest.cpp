/*
 * Checks three camera helpers by moving things, running frames and reading positions or scales
 * back: a camera that follows a hero and takes a backdrop and a four-tile strip along, a layer
 * that drifts against the camera, and a background stretched to the screen width. The strip cases
 * all come from one rule: the strip covers two thirds of the camera's way, then jumps ahead by one
 * whole repeat, which leaves the picture unchanged. Each test builds its own world.
 */
#include <gtest/gtest.h>

#include "camera/BackgroundScaler.hpp"
#include "camera/FollowTargetCastle.hpp"
#include "camera/ParalaxController.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/ZoneTestSupport.hpp"

using namespace zonetest;
using QV::FollowTargetCastle;

namespace {

constexpr float kEps = 1e-4f;

// A main camera (half-height 5) following a hero, with a backdrop and a
// strip of four tiles 9 units wide, as the castle scenes have them.
class CastleCameraTest : public ::testing::Test {
protected:
    CastleCameraTest()
        : cameraObj(w.engine.CreateObject("Main Camera")),
          camera(cameraObj.AddComponent<Camera>()),
          follow(cameraObj.AddComponent<FollowTargetCastle>()),
          hero(w.engine.CreateObject("Hero"))
    {
        cameraObj.tag = "MainCamera";
        camera.halfHeight = 5;
        follow.target = &hero;
        follow.background_1 = &w.engine.CreateObject("Sky");
        follow.paralax_a = &Tile("A");
        follow.paralax_b = &Tile("B");
        follow.paralax_c = &Tile("C");
        follow.paralax_d = &Tile("D");
    }
    // All four tiles start at x 0, so their later order is the follower's work, and y 2 is there
    // to show that it leaves heights alone.
    SceneObject& Tile(const char* name)
    {
        SceneObject& t = w.engine.CreateObject(name);
        t.transform().SetPosition({0, 2, 0});
        t.AddComponent<SpriteRenderer>().tiledSize = {kTile, 4};
        return t;
    }
    float X(const Ref<SceneObject>& o) const { return o->transform().position().x; }
    // One frame is enough: the camera goes the whole way at once, without easing.
    void Follow(float x)
    {
        hero.transform().SetPosition({x, 1, 0});
        w.Frames(1);
    }

    static constexpr float kTile = 9; // units
    // Must stay ahead of the references below: members are initialised in this order, and those
    // refer to objects created in this world.
    ZoneWorld w;
    SceneObject& cameraObj;
    Camera& camera;
    FollowTargetCastle& follow;
    SceneObject& hero;
};

TEST_F(CastleCameraTest, FollowsAtItsHalfHeightAndKeepsTheBackdropUnderTheView)
{
    Follow(30);
    EXPECT_NEAR(cameraObj.transform().position().x, 30, kEps);
    EXPECT_NEAR(cameraObj.transform().position().y, 5, kEps);
    EXPECT_NEAR(X(follow.background_1), 30, kEps);
    EXPECT_NEAR(follow.background_1->transform().position().y, 5, kEps);
    Follow(-12);
    EXPECT_NEAR(cameraObj.transform().position().x, -12, kEps) << "no limits, not even to the left";
}

struct StripCase {
    const char* name;
    float cameraX;
    // World x of tile a: the start of the camera's 54-unit repeat plus two thirds of the rest, so
    // 54.3 gives 54 + 0.2. Repeats round down, so -3 lies in the one starting at -54 and gives -54
    // + 34 = -20.
    float expectA;
};
class StripTest : public CastleCameraTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripTest, TheStripLagsAndTilesInOrder)
{
    const StripCase& c = GetParam();
    Follow(c.cameraX);
    const float a = X(follow.paralax_a);
    EXPECT_NEAR(a, c.expectA, kEps);
    // From left to right the order is c, a, b, d: with a at 2 they stand at -7, 2, 11 and 20.
    EXPECT_NEAR(X(follow.paralax_b), a + kTile, kEps) << "edge to edge";
    EXPECT_NEAR(X(follow.paralax_c), a - kTile, kEps);
    EXPECT_NEAR(X(follow.paralax_d), a + 2 * kTile, kEps);
    EXPECT_EQ(follow.paralax_a->transform().position().y, 2) << "y untouched";
}

// L = 18, F = 3: the strip moves 2/3 of the camera's move within each 54 units.
INSTANTIATE_TEST_SUITE_P(Camera, StripTest,
                         ::testing::Values(StripCase{"AtZero", 0, 0}, StripCase{"ThreeUnitsOn", 3, 2},
                                           StripCase{"JustBeforeTheJump", 53.7f, 53.7f * 2 / 3},
                                           StripCase{"JustAfterTheJump", 54.3f, 54 + 0.3f * 2 / 3},
                                           StripCase{"Behind", -3, -54 + 51 * 2.f / 3}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CastleCameraTest, TheJumpIsExactlyOneRepeat)
{
    Follow(54 - 1e-3f);
    const float before = X(follow.paralax_a) - cameraObj.transform().position().x;
    Follow(54 + 1e-3f);
    const float after = X(follow.paralax_a) - cameraObj.transform().position().x;
    // Just before 54 the tile is 18 units behind the camera, just after it is level with it. The
    // 0.001 steps to either side cost about 0.0007, hence a margin wider than kEps.
    EXPECT_NEAR(after - before, 2 * kTile, 1e-2f) << "wa + wb, so a strip that repeats with that period looks the same";
}

TEST_F(CastleCameraTest, WithoutABackdropTheStripStays)
{
    follow.background_1 = nullptr;
    Follow(20);
    EXPECT_EQ(X(follow.paralax_a), 0);
}

TEST(ParalaxControllerTest, MovesBackByAThirdOfTheCameraMove)
{
    ZoneWorld w;
    SceneObject& cam = w.engine.CreateObject("Camera");
    SceneObject& layer = w.engine.CreateObject("Layer");
    layer.transform().SetPosition({5, 1, 0});
    auto& p = layer.AddComponent<QV::ParalaxController>();
    p.cameraT = &cam;
    // Gives the layer a frame with the camera at 0, so that the move to 3 counts as a move: 5 - 3
    // / 3 = 4.
    w.Frames(1);
    cam.transform().SetPosition({3, 0, 0});
    w.Frames(1);
    EXPECT_NEAR(layer.transform().position().x, 4, kEps) << "3 units of camera, 1 back: on screen a third of the speed";
    EXPECT_EQ(layer.transform().position().y, 1);
}

struct ScalerCase {
    const char* name;
    float halfHeight;
    // Half the screen width over half the sprite's: 8.89 / 1.2 is about 7.41. At half-height 0.5
    // the 2.4-unit sprite is already wider than the 1.78-unit screen and stays at 1.
    float expectScale;
};
class BackgroundScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(BackgroundScalerTest, CoversTheScreenWidth)
{
    const ScalerCase& c = GetParam();
    ZoneWorld w;
    SceneObject& cam = w.engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().halfHeight = c.halfHeight;
    SceneObject& bg = w.engine.CreateObject("Background");
    bg.AddComponent<SpriteRenderer>().SetSprite("hill"); // 64 pixels: 2.4 units
    // A y scale that differs from 1 shows that only x is changed.
    bg.transform().SetLocalScale({1, 2, 1});
    bg.AddComponent<QV::BackgroundScaler>();
    w.Frames(1);
    EXPECT_NEAR(bg.transform().localScale().x, c.expectScale, kEps);
    EXPECT_EQ(bg.transform().localScale().y, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackgroundScalerTest,
                         // A 16:9 screen 10 units tall is 17.78 wide; one 1 unit tall is 1.78 wide.
                         ::testing::Values(ScalerCase{"NarrowerSpriteIsStretched", 5, 5 * 16.f / 9 / 1.2f},
                                           ScalerCase{"WiderSpriteKeepsItsScale", 0.5f, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
