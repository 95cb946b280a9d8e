/*
 * Checks the ray-based mover: the spacing of its rays, what stops it, what it reports and how it
 * follows a slope downhill. A test places boxes around the mover, runs one frame so that the
 * controller is ready, calls Move and then compares the distance covered, the collision flags and
 * two logs. One log holds the tags the director was asked about, the other the tags the controller
 * reported, and the difference between them shows which hits were refused or ignored. The expected
 * distances rest on a skin width of 0.05, by which the ray origins lie inside the collider.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MotionTestWorld.hpp"
#include "motion/Controller2D.hpp"
#include "motion/ICollisionDirector.hpp"
#include "platform/core/Mathf.hpp"

namespace {

// Records every hit it is asked about and refuses the tags it is told to.
class ScriptedDirector final : public Behaviour, public ICollisionDirector {
    SNW_COMPONENT(ScriptedDirector)
public:
    std::set<std::string> refuse;
    std::vector<std::string> seen;

    // The tag is logged before the decision, so refused hits appear in seen as well. Returning
    // false refuses the hit.
    bool CollisionPreStep(const RaycastHit& hit) override
    {
        const std::string& tag = hit.collider->gameObject().tag;
        seen.push_back(tag);
        return !refuse.count(tag);
    }
};

// In world units, far below the 0.05 skin width and the 0.02 gap used below, so an error of either
// size cannot slip through.
constexpr float kEps = 1e-4f;

// A 1 x 2 mover whose collider spans x -0.5..0.5 and y 0..2, with a
// director, and a log of what its collision event reported.
class Controller2DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.collisionMask = LayerMask::Of({"Ground"});
        controller.onControllerCollidedEvent.Add(
            [this](const RaycastHit& hit) { reported.push_back(hit.collider->gameObject().tag); });
    }
    // Static because it runs in a member initializer, while the fixture is still being built. The
    // position is the collider's centre, so y = 1 puts the bottom edge at 0.
    static SceneObject& MakeMover(Engine& engine)
    {
        SceneObject& o = engine.CreateObject("Mover");
        o.transform().SetPosition({0, 1});
        o.AddComponent<BoxCollider>().SetSize({1, 2});
        return o;
    }
    // The first frame computes the ray spacing and finds the director.
    void Begin() { world.Frames(1); }
    // Displacement from the starting point (0, 1), not from the previous move; after several moves
    // it is their sum.
    Vector2 Moved() const { return mover.transform().position().xy() - Vector2{0, 1}; }

    // Members are initialized in the order they are declared: the world must come before the mover
    // made in its engine, and the mover before the components added to it.
    MotionTestWorld world;
    SceneObject& mover = MakeMover(world.engine);
    ScriptedDirector& director = mover.AddComponent<ScriptedDirector>();
    Controller2D& controller = mover.AddComponent<Controller2D>();
    std::vector<std::string> reported;
};

TEST_F(Controller2DTest, SpacingOfAOneByTwoColliderWithDefaults)
{
    Begin();
    // Four rays leave three gaps. The skin takes 0.05 off both ends, so the height gives (2 - 0.1)
    // / 3 and the width (1 - 0.1) / 3 = 0.3.
    EXPECT_NEAR(controller.horizontalRaySpacing, 1.9f / 3, kEps);
    EXPECT_NEAR(controller.verticalRaySpacing, 0.3f, kEps);
    controller.UpdateRaycastOrigins();
    EXPECT_NEAR(controller.raycastOrigins.bottomLeft.x, -0.45f, kEps);
    EXPECT_NEAR(controller.raycastOrigins.bottomLeft.y, 0.05f, kEps);
    EXPECT_NEAR(controller.raycastOrigins.topRight.x, 0.45f, kEps);
    EXPECT_NEAR(controller.raycastOrigins.topRight.y, 1.95f, kEps);
}

// Spacing divides by the count less one, so a count of 1 would divide by zero. With two rays there
// is one gap, as long as the whole inset side: 1.9 and 0.9.
TEST_F(Controller2DTest, RayCountsBelowTwoAreRaisedAndWrittenBack)
{
    controller.horizontalRayCount = 1;
    controller.verticalRayCount = 0;
    Begin();
    EXPECT_EQ(controller.horizontalRayCount, 2);
    EXPECT_EQ(controller.verticalRayCount, 2);
    EXPECT_NEAR(controller.horizontalRaySpacing, 1.9f, kEps);
    EXPECT_NEAR(controller.verticalRaySpacing, 0.9f, kEps);
}

// Move works with the stored spacing, so whoever resizes the collider has to call
// CalculateRaySpacing afterwards. The new width then gives (2 - 0.1) / 3.
TEST_F(Controller2DTest, SpacingFollowsASizeChangeOnlyWhenAsked)
{
    Begin();
    mover.GetComponent<BoxCollider>()->SetSize({2, 2});
    controller.Move({0.1f, 0, 0}, false);
    EXPECT_NEAR(controller.verticalRaySpacing, 0.3f, kEps);
    controller.CalculateRaySpacing();
    EXPECT_NEAR(controller.verticalRaySpacing, 1.9f / 3, kEps);
}

// A wall touching one side is met by the sideways rays of a standing object.
struct StillCase {
    const char* name;
    float wallSide; // -1 left, +1 right
};
class StandingStillTest : public Controller2DTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StandingStillTest, SideRaysMeetATouchingWallOnEveryMove)
{
    const float side = GetParam().wallSide;
    // Half of 0.48 taken from 0.76 puts the near face at 0.52, while the collider's side is at
    // 0.5.
    world.AddBox("Wall", {side * 0.76f, 1}, {0.48f, 4}); // 0.02 from the collider's side
    Begin();
    // With no sideways displacement the rays go the way the object last faced. It starts out
    // facing right, so only the left wall needs a step first.
    if (side < 0) controller.Move({-0.01f, 0, 0}, false); // face left
    for (int move = 0; move < 2; ++move) {
        // Drops the reports of the turning step and of the previous pass, so each motionless move
        // has to produce its own.
        reported.clear();
        controller.Move({0, 0, 0}, false);
        EXPECT_EQ(controller.collisions.right, side > 0) << "move " << move;
        EXPECT_EQ(controller.collisions.left, side < 0) << "move " << move;
        // Without this check the loop over the tags would pass on an empty list.
        ASSERT_FALSE(reported.empty()) << "move " << move;
        for (auto& tag : reported) EXPECT_EQ(tag, "Wall");
    }
    EXPECT_EQ(controller.collisions.faceDir, static_cast<int>(side));
    EXPECT_NEAR(std::fabs(Moved().x), 0.02f, kEps); // closed the gap, then stayed
}

INSTANTIATE_TEST_SUITE_P(BothSides, StandingStillTest,
                         ::testing::Values(StillCase{"Right", 1}, StillCase{"Left", -1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A pickup in front of a wall, refused or not.
struct RefusalCase {
    const char* name;
    bool refusePickup;
    float expectMovedX;
    bool expectRight;
    const char* expectReported; // the tag of every report; null for none
};
class SidewaysRefusalTest : public Controller2DTest, public ::testing::WithParamInterface<RefusalCase> {};

// A sideways ray asks only about its first hit. If that is refused, the ray counts as free and the
// mover goes the full 0.6, its right side ending at 1.1, inside the wall that begins at 0.9. If it
// is kept, the mover stops at the pickup: 0.6 - 0.5 = 0.1.
TEST_P(SidewaysRefusalTest, ARefusedFirstHitHidesTheWallBehindIt)
{
    const RefusalCase& c = GetParam();
    world.AddSpan("Pickup", 0.6f, -1, 0.8f, 3);
    world.AddSpan("Wall", 0.9f, -1, 1.4f, 3);
    if (c.refusePickup) director.refuse = {"Pickup"};
    Begin();
    controller.Move({0.6f, 0, 0}, false);

    EXPECT_NEAR(Moved().x, c.expectMovedX, kEps);
    EXPECT_EQ(controller.collisions.right, c.expectRight);
    if (!c.expectReported) EXPECT_TRUE(reported.empty());
    else EXPECT_FALSE(reported.empty());
    for (auto& tag : reported) EXPECT_EQ(tag, c.expectReported);
    // Holds in both cases: the pickup is the first hit of the sideways rays, so the director is
    // never shown the wall.
    EXPECT_EQ(std::count(director.seen.begin(), director.seen.end(), "Wall"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    PickupBeforeWall, SidewaysRefusalTest,
    ::testing::Values(RefusalCase{"Refused", true, 0.6f, false, nullptr},
                      RefusalCase{"Kept", false, 0.1f, true, "Pickup"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Unlike a sideways ray, a downward one goes on past a refused hit. It starts at y 0.05 and
// reaches 0.8 + 0.05 down, to -0.8, so it meets the tops at -0.1, -0.5 and -0.65. The floor is the
// nearest accepted one; the deeper box is accepted too but lies farther away.
TEST_F(Controller2DTest, ADownwardRayShowsEveryHitInOrderAndKeepsTheNearestAccepted)
{
    world.AddSpan("Pickup", -1, -0.3f, 1, -0.1f);
    world.AddSpan("Floor", -2, -0.6f, 2, -0.5f);
    world.AddSpan("Deeper", -2, -0.75f, 2, -0.65f); // past the floor, still within the ray
    director.refuse = {"Pickup"};
    Begin();
    controller.Move({0, -0.8f, 0}, false);

    // The three lookups below need at least three entries, hence ASSERT. The sideways rays add
    // none in front, as the lowest runs at y 0.05, above the boxes.
    ASSERT_GE(director.seen.size(), 3u);
    EXPECT_EQ(director.seen[0], "Pickup");
    EXPECT_EQ(director.seen[1], "Floor");
    EXPECT_EQ(director.seen[2], "Deeper");
    EXPECT_TRUE(controller.collisions.below);
    EXPECT_NEAR(Moved().y, -0.5f, kEps); // resting on the floor's top
    ASSERT_FALSE(reported.empty());
    for (auto& tag : reported) EXPECT_EQ(tag, "Floor");
}

TEST_F(Controller2DTest, ASidewaysRayStartingInsideAColliderIsIgnoredAfterAsking)
{
    world.AddSpan("Inside", 0.35f, -1, 0.55f, 3); // holds the right-hand ray origins
    Begin();
    controller.Move({0.2f, 0, 0}, false);

    EXPECT_NEAR(Moved().x, 0.2f, kEps);
    EXPECT_FALSE(controller.collisions.right);
    EXPECT_TRUE(reported.empty());
    // One question from each of the four sideways rays: the director is asked even though the hit
    // is then ignored.
    EXPECT_EQ(director.seen, std::vector<std::string>(4, "Inside"));
}

// The hit distance is 0 here, and taking off the skin width leaves -0.05 along the downward
// direction, which lifts the mover by 0.05. Sideways rays treat the same situation the other way
// and ignore the hit.
TEST_F(Controller2DTest, AVerticalRayStartingInsideAColliderIsKept)
{
    world.AddSpan("Floor", -2, -2, 2, 0.1f); // the bottom origins (y 0.05) are inside
    Begin();
    controller.Move({0, -0.1f, 0}, false);

    EXPECT_TRUE(controller.collisions.below);
    EXPECT_NEAR(Moved().y, 0.05f, kEps); // pushed back by the skin width
    ASSERT_FALSE(reported.empty());
    for (auto& tag : reported) EXPECT_EQ(tag, "Floor"); // the sideways rays inside it report nothing
}

// The second argument of Move sets below although nothing is underneath. It lasts for that move
// only, so it has to be passed again each time.
TEST_F(Controller2DTest, StandingOnAPlatformRaisesBelowInTheAir)
{
    Begin();
    controller.Move({0.1f, 0, 0}, true);
    EXPECT_TRUE(controller.collisions.below);
    controller.Move({0.1f, 0, 0}, false);
    EXPECT_FALSE(controller.collisions.below);
}

TEST_F(Controller2DTest, HandleNoCollisionsPassesThroughEverythingSilently)
{
    world.AddSpan("Wall", 0.6f, -1, 1.4f, 3);
    world.AddSpan("Floor", -3, -2, 3, -0.1f);
    Begin();
    controller.handleNoCollisions = true;
    // The wall and the floor both lie in the path, and the platform argument is true, yet below
    // stays false: this mode overrides that argument as well.
    controller.Move({2, -0.5f, 0}, true);

    EXPECT_NEAR(Moved().x, 2, kEps);
    EXPECT_NEAR(Moved().y, -0.5f, kEps);
    const CollisionInfo& c = controller.collisions;
    EXPECT_FALSE(c.above || c.below || c.left || c.right || c.descendingSlope);
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(director.seen.empty());
}

TEST_F(Controller2DTest, HitsAreReportedAfterTheMoveInTheOrderKept)
{
    world.AddSpan("Wall", 0.6f, -1, 1.4f, 3);
    world.AddSpan("Floor", -3, -2, 3, -0.2f);
    std::vector<float> xWhenReported;
    // A second listener beside the fixture's own; it reads the mover's position at the moment of
    // each report.
    controller.onControllerCollidedEvent.Add(
        [&](const RaycastHit&) { xWhenReported.push_back(mover.transform().position().x); });
    Begin();
    controller.Move({0.3f, -0.5f, 0}, false);

    // Sideways hits first, then the downward ones.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), "Wall");
    EXPECT_EQ(reported.back(), "Floor");
    auto firstFloor = std::find(reported.begin(), reported.end(), "Floor");
    // No wall report may follow the first floor report, so the two groups do not mix.
    EXPECT_EQ(std::count(firstFloor, reported.end(), "Wall"), 0);
    // A downward ray keeps at most one hit, so the floor cannot be reported more often than there
    // are rays.
    EXPECT_LE(std::count(firstFloor, reported.end(), "Floor"), controller.verticalRayCount);
    EXPECT_EQ(reported.size(), controller.raycastHitsInCurrentFrame.size());
    for (float x : xWhenReported) EXPECT_NEAR(x, 0.1f, kEps); // the object had already moved
}

// A 45° slope going down to the right whose surface lies 0.05 below the
// bottom-left ray origin (-0.45, 0.05).
class SlopeTest : public Controller2DTest {
protected:
    void SetUp() override
    {
        Controller2DTest::SetUp();
        SceneObject& slope = world.engine.CreateObject("Slope");
        slope.tag = "Slope";
        slope.SetLayer(Layers::NameToLayer("Ground"));
        // A square turned 45°: its upper right face is the line x + y = -0.45.
        const float side = 4;
        const float half = side * std::sqrt(2.f) / 2;
        // The face lies half a diagonal along x + y from the centre, so the sum of the centre's
        // coordinates must be -0.45 - half. The shift of 1.5 left and up cancels out in that sum
        // and only slides the square along its own face, so that the face extends to both sides of
        // the mover's left edge.
        slope.transform().SetPosition({-1.5f, -0.45f - half + 1.5f});
        slope.transform().SetRotation(45);
        slope.AddComponent<BoxCollider>().SetSize({side, side});
    }
};

TEST_F(SlopeTest, MovingDownhillFollowsTheSlope)
{
    director.refuse = {"Slope"}; // shows the slope step alone
    Begin();
    controller.Move({0.1f, -0.01f, 0}, false);

    const float c = std::cos(45 * Mathf::Deg2Rad), s = std::sin(45 * Mathf::Deg2Rad);
    EXPECT_NEAR(Moved().x, 0.1f * c, kEps);
    EXPECT_NEAR(Moved().y, -0.01f - 0.1f * s, kEps);
    EXPECT_TRUE(controller.collisions.descendingSlope);
    EXPECT_TRUE(controller.collisions.below);
    EXPECT_NEAR(controller.collisions.slopeAngle, 45, 0.01f);
}

// The slope step alone would drop the mover by 0.0807. The downward rays now accept the slope and
// cut that to 0.0707, which is how far the surface falls over the 0.0707 moved sideways.
TEST_F(SlopeTest, DownhillWithTheSlopeSolidEndsOnTheSurface)
{
    Begin();
    controller.Move({0.1f, -0.01f, 0}, false);
    const float c = std::cos(45 * Mathf::Deg2Rad);
    EXPECT_NEAR(Moved().x, 0.1f * c, kEps);
    EXPECT_NEAR(Moved().y, -0.1f * c, kEps); // one skin width above the surface
    EXPECT_TRUE(controller.collisions.below);
}

// The same slope and the same small drop, but heading left, where the surface rises: the
// displacement comes out as asked and no slope state is set.
TEST_F(SlopeTest, MovingUphillIsNotChangedByTheSlopeStep)
{
    director.refuse = {"Slope"};
    Begin();
    controller.Move({-0.1f, -0.01f, 0}, false);

    EXPECT_NEAR(Moved().x, -0.1f, kEps);
    EXPECT_NEAR(Moved().y, -0.01f, kEps);
    EXPECT_FALSE(controller.collisions.descendingSlope);
    EXPECT_FALSE(controller.collisions.below);
    EXPECT_EQ(controller.collisions.slopeAngle, 0);
}

// Reset clears the flags and moves the angle into slopeAngleOld, so the last angle remains
// readable for one more step. A second Reset in a row would replace that 30 with 0.
TEST_F(Controller2DTest, ResetKeepsFaceDirAndTheAskedDisplacement)
{
    CollisionInfo info;
    info.above = info.below = info.left = info.right = info.descendingSlope = true;
    info.slopeAngle = 30;
    info.faceDir = -1;
    info.velocityOld = {1, 2, 0};
    info.Reset();
    EXPECT_FALSE(info.above || info.below || info.left || info.right || info.descendingSlope);
    EXPECT_EQ(info.slopeAngleOld, 30);
    EXPECT_EQ(info.slopeAngle, 0);
    EXPECT_EQ(info.faceDir, -1);
    EXPECT_EQ(info.velocityOld, (Vector3{1, 2, 0}));
}

} // namespace
