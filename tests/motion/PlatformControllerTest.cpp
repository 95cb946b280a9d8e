/*
 * Checks how a platform travels between its waypoints and what it does to a player on it or in its
 * way. PlatformTest builds the platform in code, each test sets its speed, pauses or route through
 * a tuning function, and the world is then stepped at 60 frames a second so that positions can be
 * compared with times worked out by hand. The passenger tests add a player after the platform and
 * compare the two positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "TestPlayer.hpp"
#include "motion/PlatformController.hpp"

namespace {

using QV::PlatformController;
using QV::Player;

constexpr float kDt = MotionTestWorld::kDt;

class PlatformTest : public ::testing::Test {
protected:
    // A 1.8 x 0.3 platform centred at `at` on the Ground layer, carrying the Player layer.
    PlatformController& MakePlatform(Vector2 at, std::vector<Vector3> waypoints,
                                     const std::function<void(PlatformController&)>& tune = {})
    {
        Engine& engine = world.engine;
        // The waypoints and the tuned fields are set before construction ends, so the platform
        // starts with its whole route known.
        engine.BeginConstruction();
        SceneObject& o = engine.CreateObject("Platform");
        o.tag = "Ground";
        o.SetLayer(Layers::NameToLayer("Ground"));
        o.transform().SetPosition(at);
        // Half the height is 0.15, so a rider's feet belong 0.15 above the platform's position.
        o.AddComponent<BoxCollider>().size = {1.8f, 0.3f};
        PlatformController& p = o.AddComponent<PlatformController>();
        p.passengerMask = LayerMask::Of({"Player"});
        // Rays closer together than the player is wide, so none slips between them.
        p.verticalRayCount = 6;
        // Waypoints are offsets from where the platform is placed: (6, 0) on one placed at (0, 5)
        // means a stop at (6, 5).
        p.localWaypoints = std::move(waypoints);
        if (tune) tune(p);
        engine.EndConstruction(true);
        return p;
    }
    // For a platform this is the centre of its box, for a player the feet.
    static Vector2 At(const Component& c) { return c.gameObject().transform().position().xy(); }

    MotionTestWorld world;
};

// --- travel ------------------------------------------------------------------------

struct EaseCase {
    const char* name;
    float easeAmount;
    int frames;
    float expectX;
};
class PlatformEaseTest : public PlatformTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(PlatformEaseTest, PositionAlongTheLeg)
{
    const EaseCase& c = GetParam();
    // 6 units at 2 units/s: a leg of 3 s.
    PlatformController& p = MakePlatform({0, 5}, {{0, 0, 0}, {6, 0, 0}}, [&](PlatformController& pc) {
        pc.speed = 2;
        pc.easeAmount = c.easeAmount;
        // 0.5 s is 30 frames, so the case at 180 + 29 frames looks one frame before the pause runs
        // out.
        pc.waitTime = 0.5f;
    });
    world.Frames(c.frames);
    EXPECT_NEAR(At(p).x, c.expectX, 1e-3f);
    // Compared exactly, since a level leg has no reason to touch y.
    EXPECT_EQ(At(p).y, 5);
}

// Half way in time is also half way in distance, whatever the easing: 0.25 / (0.25 + 0.25) = 0.5,
// so 3 of the 6 units after 90 frames.
INSTANTIATE_TEST_SUITE_P(
    Easing, PlatformEaseTest,
    ::testing::Values(EaseCase{"LinearAtOneSecond", 0, 60, 2.f},
                      // x² / (x² + (1 - x)²) at a third: 1/9 / (1/9 + 4/9) = 0.2
                      EaseCase{"EasedAtOneSecond", 1, 60, 6 * 0.2f},
                      EaseCase{"EasedHalfWay", 1, 90, 3.f},
                      EaseCase{"EasedAtTheWaypoint", 1, 180, 6.f},
                      EaseCase{"PausedAtTheWaypoint", 1, 180 + 29, 6.f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PlatformTest, PausesWaitTimeAtAWaypointThenGoesBack)
{
    PlatformController& p = MakePlatform({0, 5}, {{0, 0, 0}, {6, 0, 0}}, [](PlatformController& pc) {
        pc.speed = 2;
        pc.waitTime = 0.5f;
    });
    // 6 units at 2 units/s take 3 s, which is 180 frames.
    world.Frames(180);
    ASSERT_NEAR(At(p).x, 6, 1e-3f);
    int still = 0;
    // Counts the frame that moves off as well, hence the two frames of tolerance below. The limit
    // of 100 ends the loop if the platform never leaves.
    while (At(p).x >= 6 - 1e-4f && still < 100) {
        world.Frames(1);
        ++still;
    }
    EXPECT_NEAR(static_cast<float>(still) * kDt, 0.5f, 2 * kDt) << "the pause";
    EXPECT_LT(At(p).x, 6) << "and back toward the first waypoint";
}

// The waypoints where the platform stopped, in order, over `frames`.
std::vector<Vector2> Stops(MotionTestWorld& world, const PlatformController& p, int frames)
{
    std::vector<Vector2> stops;
    Vector2 last = p.transform().position().xy();
    for (int i = 0; i < frames; ++i) {
        world.Frames(1);
        Vector2 now = p.transform().position().xy();
        bool standing = std::fabs(now.x - last.x) < 1e-6f && std::fabs(now.y - last.y) < 1e-6f;
        // A pause lasts many frames but counts as one stop: a standing position is added only if
        // it lies more than 1e-3 from the last one added.
        if (standing && (stops.empty() || std::fabs(stops.back().x - now.x) + std::fabs(stops.back().y - now.y) > 1e-3f))
            stops.push_back(now);
        last = now;
    }
    return stops;
}

struct RouteCase {
    const char* name;
    bool cyclic;
    // The first stops expected, not the full list; later ones are ignored.
    std::vector<Vector2> expectStops;
};
class PlatformRouteTest : public PlatformTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(PlatformRouteTest, VisitsTheWaypointsInOrder)
{
    const RouteCase& c = GetParam();
    // A, B, C: each leg 2 units at 4 units/s, with a pause of 0.2 s.
    PlatformController& p = MakePlatform({0, 5}, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, [&](PlatformController& pc) {
        pc.speed = 4;
        pc.waitTime = 0.2f;
        pc.cyclic = c.cyclic;
    });
    // Four legs of 0.5 s with a 0.2 s pause each are 2.8 s, or 168 frames. The extra 10 cover the
    // cyclic route, whose diagonal takes 2.83 / 4 = 0.71 s, and the frame needed to see that the
    // platform stands still.
    std::vector<Vector2> stops = Stops(world, p, static_cast<int>(4 * 0.7f / kDt) + 10);
    // Fatal, because the loop below indexes stops by the expected count.
    ASSERT_GE(stops.size(), c.expectStops.size());
    for (size_t i = 0; i < c.expectStops.size(); ++i) {
        EXPECT_NEAR(stops[i].x, c.expectStops[i].x, 1e-3f) << "stop " << i;
        EXPECT_NEAR(stops[i].y, c.expectStops[i].y, 1e-3f) << "stop " << i;
    }
}

// Legs from A(0, 5): B(2, 5), C(2, 7). The diagonal leg C to A is 2.83 long.
INSTANTIATE_TEST_SUITE_P(
    Routes, PlatformRouteTest,
    ::testing::Values(RouteCase{"BackAndForth", false, {{2, 5}, {2, 7}, {2, 5}, {0, 5}}},
                      RouteCase{"Cyclic", true, {{2, 5}, {2, 7}, {0, 5}, {2, 5}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- passengers ---------------------------------------------------------------------

struct CarryCase {
    const char* name;
    Vector3 leg;
};
class PlatformCarryTest : public PlatformTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(PlatformCarryTest, ARiderStaysPutOnThePlatform)
{
    const CarryCase& c = GetParam();
    PlatformController& platform = MakePlatform({0, 4}, {{0, 0, 0}, c.leg}, [](PlatformController& pc) {
        pc.speed = 1.5f;
        pc.easeAmount = 1;
    });
    Player& rider = MakeTestPlayer(world, {0.3f, 4.15f}); // on its top
    // Lets the rider settle before the offset is taken as the reference.
    world.Frames(5);
    const Vector2 offset = At(rider) - At(platform);
    for (int i = 0; i < 90; ++i) {
        world.Frames(1);
        const Vector2 now = At(rider) - At(platform);
        // Checked on each frame, not just at the end, so a slip that later corrects itself is
        // caught too.
        ASSERT_NEAR(now.x, offset.x, 0.01f) << "no sliding, frame " << i;
        ASSERT_NEAR(now.y, offset.y, 0.01f) << "not sinking in or lifting off, frame " << i;
    }
    // Guards against an empty success: a platform that never moved would keep its rider in place
    // as well.
    EXPECT_GT(std::fabs(At(platform).x) + std::fabs(At(platform).y - 4), 1.f) << "it did travel";
    // This world has no ground, so the platform is what the rider stands on.
    EXPECT_TRUE(rider.controller()->collisions.below);
}

INSTANTIATE_TEST_SUITE_P(Legs, PlatformCarryTest,
                         ::testing::Values(CarryCase{"Sideways", {3, 0, 0}}, CarryCase{"Up", {0, 3, 0}},
                                           CarryCase{"Down", {0, -3, 0}}, CarryCase{"Diagonal", {2, 2, 0}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PlatformTest, PushesAPassengerIntoAWallButNotThroughIt)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    world.AddSpan("Wall", -3, 0, -2, 3);
    // Low over the ground, moving left into the player who stands by the wall.
    PlatformController& platform = MakePlatform({1, 0.3f}, {{0, 0, 0}, {-4, 0, 0}}, [](PlatformController& pc) {
        pc.speed = 2;
    });
    // The player's left side starts 0.775 from the wall's face at x -2. The platform's left edge
    // starts at 0.1, so it must first close a gap of 0.875 before it can push.
    Player& p = MakeTestPlayer(world, {-1, 0});
    // Half the player's width, to get from its position to its left side.
    const float half = 0.225f;
    for (int i = 0; i < 120; ++i) {
        world.Frames(1);
        ASSERT_GE(At(p).x - half, -2 - 1e-3f) << "the wall holds, frame " << i;
    }
    EXPECT_NEAR(At(p).x - half, -2, 0.06f) << "pressed against the wall";
    EXPECT_LT(At(platform).x, -0.5f) << "the platform pushed it all the way";
}

// Both waypoints are the same point, so the route itself gives no movement and a change in height
// comes from the sinking.
TEST_F(PlatformTest, JustGoDownOnlySinksWhileStoodOn)
{
    world.AddSpan("Ground", -10, -1, 10, 0);
    PlatformController& platform = MakePlatform({0, 3}, {{0, 0, 0}, {0, 0, 0}}, [](PlatformController& pc) {
        pc.justGoDown = true;
        pc.goDownSpeed = 1;
    });
    world.Frames(30);
    EXPECT_EQ(At(platform).y, 3) << "nobody on it";

    // Starts 0.05 above the platform's top at 3.15 and drops onto it.
    Player& p = MakeTestPlayer(world, {0, 3.2f});
    // The lambda is called on the spot, so that ASSERT_TRUE gets one answer for up to 30 frames
    // and stops the test if the platform never sinks.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 30; ++i) {
            world.Frames(1);
            if (At(platform).y < 3) return true;
        }
        return false;
    }()) << "sinks once stood on";
    const float y0 = At(platform).y;
    world.Frames(30);
    EXPECT_NEAR(y0 - At(platform).y, 30 * kDt * 1, 1e-3f) << "at goDownSpeed";
    EXPECT_NEAR(At(p).y, At(platform).y + 0.15f, 0.01f) << "with the rider";

    p.transform().SetPosition({5, 0}); // off it
    // The platform may still sink in the frame after the rider is gone; the reference height is
    // taken after one frame, and the check below allows one more frame at goDownSpeed 1, which is
    // kDt units.
    world.Frames(1);
    const float left = At(platform).y;
    world.Frames(20);
    EXPECT_NEAR(At(platform).y, left, kDt + 1e-4f) << "stops a frame after the last rider leaves";
}

} // namespace
