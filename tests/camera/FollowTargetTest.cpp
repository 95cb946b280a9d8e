/*
 * Checks the side-scrolling camera and the trigger zones that change its limits. The hero's x sets
 * the camera's, held between two markers less half the screen width, and normally the camera only
 * moves right, which the tests call the ratchet. Because it keeps the ground it has gained, the
 * order of hero moves matters, and a new position counts only after a frame has run. Zones are set
 * off by hand with Pull(): one slides the right limit, the others switch framing, backtracking or
 * vertical scrolling and then remove themselves.
 */
#include <gtest/gtest.h>

#include "camera/FollowTarget.hpp"
#include "platform/render/Camera.hpp"
#include "triggers/EnableVerticalScroll.hpp"
#include "triggers/SetCameraMax.hpp"
#include "triggers/SetFollowPosition.hpp"
#include "triggers/ZoneTestSupport.hpp"

using namespace zonetest;
using QV::CameraPosition;
using QV::FollowTarget;

namespace {

constexpr float kEps = 1e-3f;

// A main camera 18 units wide following a hero between two markers.
class FollowTargetTest : public ::testing::Test {
protected:
    FollowTargetTest()
        : cameraObj(w.engine.CreateObject("Main Camera")),
          camera(cameraObj.AddComponent<Camera>()),
          follow(cameraObj.AddComponent<FollowTarget>()),
          hero(w.engine.CreateObject("Hero")),
          minMarker(w.engine.CreateObject("CameraMin")),
          maxMarker(w.engine.CreateObject("CameraMax"))
    {
        cameraObj.tag = "MainCamera";
        camera.halfHeight = kHalfHeight;
        camera.aspect = kAspect;
        follow.target = &hero;
        follow.cameraMin = &minMarker;
        follow.cameraMax = &maxMarker;
        // The other marker stays at x 0, so with 9 units to each side the camera can range from 9
        // to 91.
        maxMarker.transform().SetPosition({100, 0, 0});
        follow.LeftCollider = &Edge("LeftEdge");
        follow.RightCollider = &Edge("RightEdge");
    }
    BoxCollider& Edge(const char* name)
    {
        SceneObject& edge = w.engine.CreateObject(name, &cameraObj);
        auto& box = edge.AddComponent<BoxCollider>();
        box.SetSize({0.5f, 20});
        return box;
    }
    void HeroAt(float x, float y = 1) { hero.transform().SetPosition({x, y, 0}); }
    float CamX() const { return cameraObj.transform().position().x; }
    float CamY() const { return cameraObj.transform().position().y; }
    // A zone at x that slides the right limit to a new marker at kNewMaxX.
    QV::SetCameraMax& SlideZone(float x)
    {
        SceneObject& newMax = w.engine.CreateObject("NewMax");
        newMax.transform().SetPosition({kNewMaxX, 0, 0});
        return w.Zone<QV::SetCameraMax>({x, 1}, [&](QV::SetCameraMax& z) {
            z.follow = &follow;
            z.cameraMax = &newMax;
        });
    }

    static constexpr float kHalfHeight = 5;
    static constexpr float kAspect = 1.8f;
    static constexpr float kHalfWidth = kHalfHeight * kAspect; // 9 units
    static constexpr float kNewMaxX = 130;

    ZoneWorld w;
    SceneObject& cameraObj;
    Camera& camera;
    FollowTarget& follow;
    SceneObject& hero;
    SceneObject& minMarker;
    SceneObject& maxMarker;
};

} // namespace

TEST_F(FollowTargetTest, EdgeCollidersLineUpWithTheScreenEdges)
{
    HeroAt(30);
    w.Frames(2);
    ASSERT_NEAR(CamX(), 30, kEps);
    // The colliders stand just outside the view: with the camera at 30 the left one ends at 21 and
    // the right one begins at 39.
    EXPECT_NEAR(follow.LeftCollider->bounds().max.x, 30 - kHalfWidth, kEps);
    EXPECT_NEAR(follow.RightCollider->bounds().min.x, 30 + kHalfWidth, kEps);
    EXPECT_EQ(w.log.CountExactly(FollowTarget::kMissingCollidersWarning), 0);
}

TEST_F(FollowTargetTest, MissingEdgeCollidersAreWarnedAbout)
{
    follow.RightCollider = nullptr;
    w.Frames(1);
    EXPECT_EQ(w.log.CountExactly(FollowTarget::kMissingCollidersWarning), 1);
}

TEST_F(FollowTargetTest, NeverScrollsBackAndStaysInsideTheMarkers)
{
    struct Step {
        float heroX;
        float cameraX;
    };
    // Starts clamped to cameraMin + half width, follows right, holds when the hero
    // turns back, stops at cameraMax - half width.
    const Step steps[] = {{2, 9}, {20, 20}, {15, 20}, {-50, 20}, {25, 25}, {95, 91}, {60, 91}};
    // One camera runs through all steps: 15 and -50 leave it at 20 only because an earlier step
    // took it there, and 95 is cut to 100 - 9 = 91, where it stays.
    for (Step s : steps) {
        SCOPED_TRACE("hero at " + std::to_string(s.heroX));
        HeroAt(s.heroX);
        w.Frames(1);
        EXPECT_NEAR(CamX(), s.cameraX, kEps);
    }
    EXPECT_NEAR(CamY(), kHalfHeight, kEps) << "the bottom edge stays on y = 0";
}

// Markers 12 units apart cannot hold an 18-unit view: the left limit asks for 9, the right for 12
// - 9 = 3, and the right one wins.
TEST_F(FollowTargetTest, ALevelNarrowerThanTheScreenKeepsTheCameraAtItsRightBoundary)
{
    maxMarker.transform().SetPosition({12, 0, 0});
    for (float x : {0.f, 6.f, 30.f}) {
        HeroAt(x);
        w.Frames(1);
        EXPECT_NEAR(CamX(), 12 - kHalfWidth, kEps);
    }
}

TEST_F(FollowTargetTest, BacktrackingIsAllowedDownToBacktrackMin)
{
    SceneObject& back = w.engine.CreateObject("Back");
    back.transform().SetPosition({10, 0, 0});
    HeroAt(40);
    w.Frames(1);
    // Set after the camera has reached 40; from here it may go left, down to 10 + 9 = 19 rather
    // than the 9 that cameraMin allows.
    follow.scrollHorizontally = true;
    follow.backtrackMin = &back;
    HeroAt(25);
    w.Frames(2);
    EXPECT_NEAR(CamX(), 25, kEps);
    HeroAt(5);
    w.Frames(2);
    EXPECT_NEAR(CamX(), 10 + kHalfWidth, kEps);
}

TEST_F(FollowTargetTest, ForceBottomMinIsTheLowestTheCameraGoes)
{
    SceneObject& floor = w.engine.CreateObject("Floor");
    floor.transform().SetPosition({0, -4, 0});
    follow.forceBottomMin = &floor;
    struct Case {
        float heroY;
        float cameraY;
    };
    // The lowest camera centre is -4 + 5 = 1, so heroes at -8 and 0.5 both give 1, while higher
    // ones are followed exactly.
    for (Case c : {Case{-8, -4 + kHalfHeight}, Case{0.5f, 1}, Case{3, 3}, Case{12, 12}}) {
        SCOPED_TRACE("hero at y " + std::to_string(c.heroY));
        HeroAt(30, c.heroY);
        w.Frames(1);
        EXPECT_NEAR(CamY(), c.cameraY, kEps);
    }
}

TEST_F(FollowTargetTest, CameraPositionRightPansAtPanSpeedUntilTheHeroIsRightOfCentre)
{
    w.Frames(1);
    follow.SetCameraPosition(CameraPosition::Right);
    // The offset is camera minus hero, so a negative one leaves the hero right of centre, here by
    // 4.5 units.
    EXPECT_NEAR(follow.horizontalOffset, -0.5f * kHalfWidth, kEps);
    constexpr float kWalk = 6; // units/s, faster than the pan so the ratchet never holds
    float x = 30;
    for (int frame = 1; frame <= 120; ++frame) {
        x += kWalk * ZoneWorld::kFrame;
        HeroAt(x);
        w.Frames(1);
        // Frame 30 is half a second in: at 5 units/s the pan has covered 2.5 of its 4.5 units. The
        // rest takes until 0.9 s, well before frame 120.
        if (frame == 30) {
            EXPECT_NEAR(follow.currentOffset, -5 * 0.5f, 1e-2f);
        }
    }
    EXPECT_NEAR(follow.currentOffset, -0.5f * kHalfWidth, kEps);
    EXPECT_NEAR(x - CamX(), 0.5f * kHalfWidth, kEps);

    follow.SetCameraPosition(CameraPosition::Left);
    EXPECT_NEAR(follow.horizontalOffset, 0.5f * kHalfWidth, kEps);
    follow.SetCameraPosition(static_cast<CameraPosition>(7));
    EXPECT_NEAR(follow.horizontalOffset, 0.5f * kHalfWidth, kEps) << "an unknown position changes nothing";
    follow.SetCameraPosition(CameraPosition::Centered);
    EXPECT_EQ(follow.horizontalOffset, 0);
}

TEST_F(FollowTargetTest, NoTargetFreezesTheCamera)
{
    HeroAt(30);
    w.Frames(1);
    follow.target = nullptr;
    HeroAt(50);
    w.Frames(2);
    EXPECT_NEAR(CamX(), 30, kEps);
}

TEST_F(FollowTargetTest, SetCameraMaxSlidesTheLimitOnceOverThreeSeconds)
{
    auto& zone = SlideZone(95);
    SceneObject& newMax = *zone.cameraMax;
    HeroAt(99);
    w.Frames(1);
    ASSERT_NEAR(CamX(), 91, kEps);

    zone.Pull();
    w.Seconds(1.5f);
    // Halfway through a slide from 100 to 130. The old marker itself moves, at 10 units/s, so the
    // margin of 0.5 allows 0.05 s.
    EXPECT_NEAR(maxMarker.transform().position().x, 115, 0.5f);
    zone.Pull(); // a second entry mid-slide does not restart it
    EXPECT_NEAR(maxMarker.transform().position().x, 115, 0.5f);
    w.Seconds(1.6f);
    EXPECT_EQ(follow.cameraMax.get(), &newMax);
    EXPECT_NEAR(follow.rightBoundary, 130 - kHalfWidth, kEps);

    zone.Pull();
    EXPECT_FALSE(zone.IsRunning("MoveCameraMax")) << "the limit only moves once";
}

// The hero turns back twice: during the slide the camera goes along to 40, and once it is over the
// hero's step to 30 leaves the camera at 40.
TEST_F(FollowTargetTest, DuringTheSlideTheCameraFollowsBackLeft)
{
    auto& zone = SlideZone(60);
    HeroAt(60);
    w.Frames(1);
    zone.Pull();
    HeroAt(40);
    w.Frames(2);
    EXPECT_NEAR(CamX(), 40, kEps);
    w.Seconds(3.2f); // the slide is over: the ratchet holds again
    HeroAt(30);
    w.Frames(2);
    EXPECT_NEAR(CamX(), 40, kEps);
}

TEST_F(FollowTargetTest, SetFollowPositionAndEnableVerticalScrollChangeTheCameraAndGo)
{
    SceneObject& back = w.engine.CreateObject("Back");
    SceneObject& floor = w.engine.CreateObject("Floor");
    auto& position = w.Zone<QV::SetFollowPosition>({20, 1}, [&](QV::SetFollowPosition& z) {
        z.position = CameraPosition::Left;
        z.enableHorizontalMovement = true;
        z.backtrackMin = &back;
    });
    auto& vertical = w.Zone<QV::EnableVerticalScroll>({30, 1}, [&](QV::EnableVerticalScroll& z) { z.force = &floor; });
    // Taken before the pull: the zones destroy themselves, after which position and vertical must
    // not be used, while these simply read as false.
    Ref<SceneObject> positionZone(&position.gameObject());
    Ref<SceneObject> verticalZone(&vertical.gameObject());
    w.Frames(1);
    EXPECT_EQ(position.cameraMovement.get(), &follow);

    position.Pull();
    vertical.Pull();
    // Checked before another frame runs, so the changes must take effect at once; the removal is
    // checked after the frame below.
    EXPECT_NEAR(follow.horizontalOffset, 0.5f * kHalfWidth, kEps);
    EXPECT_TRUE(follow.scrollHorizontally);
    EXPECT_EQ(follow.backtrackMin.get(), &back);
    EXPECT_TRUE(follow.scrollVertically);
    EXPECT_EQ(follow.forceBottomMin.get(), &floor);
    w.Frames(1);
    EXPECT_FALSE(positionZone);
    EXPECT_FALSE(verticalZone);
}
