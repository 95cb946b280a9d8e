/*
 * Fires rays through small scenes of colliders and checks what is hit, how far away, at which
 * point and with which normal; several tests put the same question to the overlap queries.
 * Expected distances follow from a shape's centre and half its size. Queries made right after a
 * transform, layer, parent or enabled state changes, with no step between, must already see the
 * change. Tests that build a new shape each round deactivate the old one, which would otherwise
 * stand in the next ray's way.
 */
#include "platform/physics/PhysicsFixture.hpp"

namespace {
// One ray from the origin and its expected result. The direction may have any length, while
// distance and hitDistance are in world units along it; for a miss, where expect is null,
// hitDistance and normal are not checked.
struct RayCase {
    const char* what;
    Vector2 direction;
    float distance;
    const char* expect; // name of the hit object, or nullptr
    float hitDistance;
    Vector2 normal;
};

class RaycastTest : public PhysicsTest {
protected:
    // Walls on four sides of the origin, their inner faces 2.5 away.
    void Room()
    {
        Box("Right", {3, 0}, {1, 4});
        Box("Left", {-3, 0}, {1, 4});
        Box("Ceiling", {0, 3}, {4, 1});
        Box("Floor", {0, -3}, {4, 1});
        // Its face at 4.5 is within reach of the rays of length 5, so a query that returned some
        // hit instead of the nearest could name it.
        Box("BehindRight", {5, 0}, {1, 4});
    }
    static std::string NameOf(const RaycastHit& h) { return h ? h.collider->gameObject().name : "(none)"; }
    std::vector<RaycastHit> all;
};
} // namespace

TEST_F(RaycastTest, NearestHitGivesPointNormalAndDistance)
{
    Room();
    // The slanted ray meets the wall at x = 2.5, where y is 1.25, so its distance is the
    // hypotenuse, about 2.795, and not a multiple of the length of (4, 2). The short one ends 0.1
    // before the wall.
    const RayCase cases[] = {
        {"right", {1, 0}, 5, "Right", 2.5f, {-1, 0}},
        {"left", {-1, 0}, 5, "Left", 2.5f, {1, 0}},
        {"up", {0, 1}, 5, "Ceiling", 2.5f, {0, -1}},
        {"down", {0, -1}, 5, "Floor", 2.5f, {0, 1}},
        {"slanted, not normalised", {4, 2}, 5, "Right", std::hypot(2.5f, 1.25f), {-1, 0}},
        {"too short", {1, 0}, 2.4f, nullptr, 0, {}},
        {"zero direction", {0, 0}, 5, nullptr, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit = Physics::Raycast({0, 0}, c.direction, c.distance, LayerMask::Everything());
        ASSERT_EQ(NameOf(hit), c.expect ? c.expect : "(none)");
        if (!c.expect) continue;
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        EXPECT_VEC_NEAR(hit.normal, c.normal.x, c.normal.y, 1e-5f);
        Vector2 dir = c.direction.Normalized();
        EXPECT_VEC_NEAR(hit.point, dir.x * c.hitDistance, dir.y * c.hitDistance, 1e-4f);
    }
}

TEST_F(RaycastTest, AllHitsComeNearestFirstEachColliderOnce)
{
    // Made out of order, and a concave shape that Box2D holds as several pieces.
    Box("Middle", {4, 0}, {1, 1});
    Box("Far", {6, 0}, {1, 1});
    Box("Near", {2, 0}, {1, 1});
    auto& l = Object("L", {8, -1}).AddComponent<PolygonCollider>();
    // In the world the foot's top is at y = 0 and the upright arm begins at x = 9. The ray at y =
    // 0.25 passes over the foot, through the notch, and first meets the arm at distance 9.
    l.SetPoints({{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {0, 1}});
    all.push_back({}); // the list is cleared first
    Physics::RaycastAll({0, 0.25f}, {1, 0}, 20, LayerMask::Everything(), all);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(NameOf(h));
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Far", "L"}));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_NEAR(all[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(all[3].distance, 9.f, 1e-4f); // the L's upright arm, two pieces in Box2D

    EXPECT_EQ(NameOf(Physics::Raycast({0, 0.4f}, {1, 0}, 20, LayerMask::Everything())), "Near");
    Physics::RaycastAll({0, 3}, {1, 0}, 20, LayerMask::Everything(), all);
    EXPECT_TRUE(all.empty());
}

TEST_F(RaycastTest, LayerMaskChoosesWhatTheRaySees)
{
    Box("Enemy", {2, 0}, {1, 1}, "Enemies");
    Box("Wall", {4, 0}, {1, 1}, "Ground");
    // The enemy stands in front of the wall, so the mask of Ground alone shows that a collider
    // outside the mask does not hide what is behind it.
    struct {
        LayerMask mask;
        const char* nearest;
        size_t all;
    } cases[] = {
        {LayerMask::Of({"Ground"}), "Wall", 1},
        {LayerMask::Of({"Enemies", "Ground"}), "Enemy", 2},
        {LayerMask::Everything(), "Enemy", 2},
        {LayerMask::Of({"Player"}), "(none)", 0},
        {LayerMask{}, "(none)", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.mask.bits);
        EXPECT_EQ(NameOf(Physics::Raycast({0, 0}, {1, 0}, 10, c.mask)), c.nearest);
        Physics::RaycastAll({0, 0}, {1, 0}, 10, c.mask, all);
        EXPECT_EQ(all.size(), c.all);
        EXPECT_EQ(Physics::OverlapArea({-5, -5}, {5, 5}, c.mask).size(), c.all);
    }
    // Changing an object's layer changes what masks see at once.
    Physics::Raycast({0, 0}, {1, 0}, 10, LayerMask::Of({"Ground"})).collider->gameObject().SetLayer(Layers::NameToLayer("Player"));
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0}, {1, 0}, 10, LayerMask::Of({"Ground"}))), "(none)");
}

TEST_F(RaycastTest, RayStartingInsideHitsThatColliderAtDistanceZero)
{
    Box("Box", {0, 0}, {2, 2});
    Object("Ball", {0, 4}).AddComponent<CircleCollider>().SetRadius(1);
    Object("Tri", {0, -4}).AddComponent<PolygonCollider>().SetPoints({{-1, -1}, {1, -1}, {0, 1}});
    Box("Beyond", {4, 0}, {1, 1});
    struct {
        Vector2 origin;
        Vector2 direction;
        const char* expect;
    } cases[] = {
        {{0.2f, 0.1f}, {1, 0}, "Box"},
        {{-0.9f, 0.9f}, {0, -1}, "Box"},
        {{0.3f, 4.2f}, {-1, 1}, "Ball"},
        {{0, -4.2f}, {0, 1}, "Tri"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expect);
        // No face is crossed when a ray starts inside, so the expected normal is the reversed unit
        // direction and the point is the ray's own origin.
        Vector2 dir = c.direction.Normalized();
        // A ray of length 0 acts as a point test: it still finds the collider around its origin.
        for (float length : {5.f, 0.f}) {
            RaycastHit hit = Physics::Raycast(c.origin, c.direction, length, LayerMask::Everything());
            ASSERT_EQ(NameOf(hit), c.expect);
            EXPECT_EQ(hit.distance, 0);
            EXPECT_VEC_NEAR(hit.normal, -dir.x, -dir.y, 1e-6f);
            EXPECT_VEC_NEAR(hit.point, c.origin.x, c.origin.y, 1e-6f);
        }
    }
    Physics::RaycastAll({0.5f, 0}, {1, 0}, 10, LayerMask::Everything(), all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(NameOf(all[0]), "Box");
    EXPECT_EQ(all[0].distance, 0);
    EXPECT_EQ(NameOf(all[1]), "Beyond");
    // A zero-length ray outside everything misses.
    EXPECT_FALSE(Physics::Raycast({2, 2}, {1, 0}, 0, LayerMask::Everything()));
}

TEST_F(RaycastTest, TriggersAndDisabledCollidersAreNotSeen)
{
    Zone("Zone", {2, 0}, {1, 1});
    BoxCollider& wall = Box("Wall", {4, 0}, {1, 1});
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0}, {1, 0}, 10, LayerMask::Everything())), "Wall");
    Physics::RaycastAll({0, 0}, {1, 0}, 10, LayerMask::Everything(), all);
    EXPECT_EQ(all.size(), 1u);
    // Starts in the middle of the zone and ends long before the wall: being inside a trigger is no
    // hit either.
    EXPECT_TRUE(Physics::Raycast({2, 0}, {1, 0}, 0.1f, LayerMask::Everything()).collider == nullptr);
    EXPECT_EQ(Physics::OverlapArea({1, -1}, {5, 1}).size(), 1u);

    // Neither this nor the deactivation below is followed by a step; the collider has to leave the
    // queries at once, and return as soon as it is enabled.
    wall.SetEnabled(false);
    EXPECT_FALSE(wall.IsInWorld());
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 10, LayerMask::Everything()));
    EXPECT_TRUE(Physics::OverlapCircle({4, 0}, 1).empty());
    wall.SetEnabled(true);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0}, {1, 0}, 10, LayerMask::Everything())), "Wall");
    wall.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 10, LayerMask::Everything()));
}

TEST_F(RaycastTest, ColliderMovedThroughItsTransformIsHitAtItsNewPlaceBeforeAnyStep)
{
    BoxCollider& box = Box("Box", {2, 0}, {1, 1});
    box.transform().SetPosition({0, 3, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 10, LayerMask::Everything()));
    EXPECT_NEAR(Physics::Raycast({0, 0}, {0, 1}, 10, LayerMask::Everything()).distance, 2.5f, 1e-4f);

    // Children go with their parent, turned with it.
    SceneObject& parent = Object("Parent", {10, 10});
    Object("Child", {1, 0}, &parent).AddComponent<BoxCollider>();
    parent.transform().SetPosition({0, -5, 0});
    // Turning by 90 degrees takes the child's offset (1, 0) to (0, 1), so its centre is at y = -5
    // + 1 = -4 and its top face, half a unit higher, at -3.5.
    parent.transform().SetRotation(90); // the child now sits at (0, -4)
    EXPECT_NEAR(Physics::Raycast({0, 0}, {0, -1}, 10, LayerMask::Everything()).distance, 3.5f, 1e-4f);

    // A body placed through its transform carries its colliders too.
    SceneObject& mover = Object("Mover", {20, 20});
    Body(mover, BodyType::Kinematic);
    Object("Hull", {0, 0}, &mover).AddComponent<BoxCollider>();
    mover.transform().SetPosition({-3, 0, 0});
    EXPECT_NEAR(Physics::Raycast({0, 0}, {-1, 0}, 10, LayerMask::Everything()).distance, 2.5f, 1e-4f);
}

TEST_F(RaycastTest, ScaleRotationAndOffsetShapeWhatIsHitAndTheBounds)
{
    // Turning a 2 by 0.5 box by 90 degrees makes it 0.5 wide and 2 high. A scale of -2 takes the
    // offset 0.5 to -1, so the centre moves from 3 to 2 and the width of 2 spans 1 to 3. An offset
    // of (0, -1) turned by 90 degrees becomes (1, 0), which puts the centre at 4.
    struct {
        const char* what;
        Vector2 size;
        Vector2 offset;
        float rotation;
        Vector2 scale;
        float left, right, bottom, top; // expected world bounds
    } cases[] = {
        {"plain", {1, 1}, {0, 0}, 0, {1, 1}, 2.5f, 3.5f, -0.5f, 0.5f},
        {"wide", {1, 1}, {0, 0}, 0, {2, 1}, 2, 4, -0.5f, 0.5f},
        {"turned", {2, 0.5f}, {0, 0}, 90, {1, 1}, 2.75f, 3.25f, -1, 1},
        {"mirrored with offset", {1, 1}, {0.5f, 0}, 0, {-2, 1}, 1, 3, -0.5f, 0.5f},
        {"offset turned", {1, 1}, {0, -1}, 90, {1, 1}, 3.5f, 4.5f, -0.5f, 0.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider& box = Box(c.what, {3, 0}, c.size);
        box.SetOffset(c.offset);
        box.transform().SetLocalRotation(c.rotation);
        box.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        Bounds b = box.bounds();
        EXPECT_NEAR(b.min.x, c.left, 1e-4f);
        EXPECT_NEAR(b.max.x, c.right, 1e-4f);
        EXPECT_NEAR(b.min.y, c.bottom, 1e-4f);
        EXPECT_NEAR(b.max.y, c.top, 1e-4f);
        // Rays from both sides hold the real shape to the same edges as bounds(): from -5 the
        // distance is left + 5, from 9 it is 9 - right.
        RaycastHit fromLeft = Physics::Raycast({-5, 0}, {1, 0}, 20, LayerMask::Everything());
        RaycastHit fromRight = Physics::Raycast({9, 0}, {-1, 0}, 20, LayerMask::Everything());
        EXPECT_NEAR(fromLeft.distance, c.left + 5, 1e-4f);
        EXPECT_NEAR(fromRight.distance, 9 - c.right, 1e-4f);
        box.gameObject().SetActive(false);
    }
    // A circle takes the larger axis of a non-uniform scale.
    auto& ball = Object("Ball", {3, 0}).AddComponent<CircleCollider>();
    // The radius of 0.5 is scaled by 3, not 1, giving 1.5: the left edge is at 3 - 1.5 = 1.5,
    // which is 6.5 from the ray's start.
    ball.transform().SetLocalScale({1, 3, 1});
    EXPECT_NEAR(ball.bounds().min.x, 1.5f, 1e-5f);
    EXPECT_NEAR(Physics::Raycast({-5, 0}, {1, 0}, 20, LayerMask::Everything()).distance, 6.5f, 1e-4f);
}

TEST_F(RaycastTest, PolygonsOfAnyWindingAndConcavity)
{
    // An L: the notch at the upper left is empty.
    std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
        std::vector<Vector2> points = l;
        if (reversed) std::reverse(points.begin(), points.end());
        auto& poly = Object("L", {0, 0}).AddComponent<PolygonCollider>();
        poly.SetPoints(points);
        // At y = 1.5 the ray crosses the empty notch and meets the arm at x = 1, distance 2; at y
        // = 0.5 it meets the foot at x = 0, distance 1. The convex hull of the points would be met
        // too early, at x = 0.5, in the notch.
        RaycastHit throughNotch = Physics::Raycast({-1, 1.5f}, {1, 0}, 5, LayerMask::Everything());
        EXPECT_NEAR(throughNotch.distance, 2, 1e-4f);
        EXPECT_VEC_NEAR(throughNotch.normal, -1, 0, 1e-5f);
        EXPECT_NEAR(Physics::Raycast({-1, 0.5f}, {1, 0}, 5, LayerMask::Everything()).distance, 1, 1e-4f);
        EXPECT_TRUE(Physics::OverlapCircle({0.4f, 1.6f}, 0.2f).empty());
        EXPECT_EQ(Physics::Raycast({1.5f, 1.5f}, {1, 0}, 5, LayerMask::Everything()).distance, 0);
        Bounds b = poly.bounds();
        EXPECT_VEC_NEAR(b.max, 2, 2, 1e-6f);
        poly.gameObject().SetActive(false);
    }
    // More points than one Box2D polygon holds.
    std::vector<Vector2> round;
    // Steps of 0.3927 are a sixteenth of a full turn, so point 8 is at (-1, 0) and the leftmost
    // corner is at x = 9 in the world.
    for (int i = 0; i < 16; ++i) round.push_back({std::cos(static_cast<float>(i) * 0.3927f), std::sin(static_cast<float>(i) * 0.3927f)});
    Object("Round", {10, 0}).AddComponent<PolygonCollider>().SetPoints(round);
    EXPECT_NEAR(Physics::Raycast({8, 0}, {1, 0}, 5, LayerMask::Everything()).distance, 1, 1e-4f);
}

TEST_F(RaycastTest, ShapesWithoutAreaWarnAndAreNotInTheWay)
{
    {
        LogCapture log;
        // These points lie on one line and the box below has no height: each earns one warning and
        // leaves nothing for the ray to hit.
        Object("Line", {2, 0}).AddComponent<PolygonCollider>().SetPoints({{0, -1}, {0, 0}, {0, 1}});
        Box("Flat", {3, 0}, {1, 0});
        EXPECT_EQ(log.Count(Log::Level::Warning, "'Line'"), 1);
        EXPECT_EQ(log.Count(Log::Level::Warning, "'Flat'"), 1);
    }
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 10, LayerMask::Everything()));
}

TEST_F(RaycastTest, RaysReachShapesAnywhereAlongThem)
{
    Box("FarGround", {0, -40}, {4, 1});
    Box("Corner", {3.6f, 3.6f}, {0.2f, 0.2f});       // on the diagonal through grid corners
    Box("Huge", {0, -100}, {8000, 2});                // far wider than the grid files cell by cell
    // Spans x from 1.2 to 2.4, so the rays going down at 1.2 and 2.399 run along its left edge and
    // just inside its right one.
    Box("OnEdges", {1.8f, 10}, {1.2f, 1.2f});         // exactly one grid cell
    Box("Negative", {-37.3f, -12.1f}, {0.5f, 0.5f});
    // Distances follow from the near faces: FarGround's top is at -39.5, Huge's at -99, and Corner
    // is first met at its corner (3.5, 3.5), 3.5 times the root of 2 along the diagonal.
    struct {
        Vector2 origin, direction;
        float length;
        const char* expect;
        float distance;
    } cases[] = {
        {{0, 0}, {0, -1}, 50, "FarGround", 39.5f},
        {{0, 0}, {1, 1}, 10, "Corner", 3.5f * std::sqrt(2.f)},
        {{3000, 0}, {0, -1}, 200, "Huge", 99},
        {{-3500, -50}, {0, -1}, 200, "Huge", 49},
        {{1.2f, 12}, {0, -1}, 5, "OnEdges", 1.4f},
        {{2.399f, 12}, {0, -1}, 5, "OnEdges", 1.4f},
        {{0, 10}, {1, 0}, 5, "OnEdges", 1.2f},
        {{-30, -12}, {-1, 0}, 10, "Negative", 7.05f},
        {{-37.3f, -5}, {0, -1}, 10, "Negative", 6.85f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expect);
        RaycastHit hit = Physics::Raycast(c.origin, c.direction, c.length, LayerMask::Everything());
        ASSERT_EQ(NameOf(hit), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        Physics::RaycastAll(c.origin, c.direction, c.length, LayerMask::Everything(), all);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(NameOf(all[0]), c.expect);
    }
    EXPECT_EQ(Physics::OverlapArea({2000, -101}, {2001, -99}).size(), 1u);
}

TEST_F(RaycastTest, BodiesMovedByTheStepAreHitWhereTheyAre)
{
    Box("Ground", {0, -0.5f}, {20, 1});
    BoxCollider& crate = Box("Crate", {0, 8}, {0.6f, 0.6f});
    Body(crate.gameObject(), BodyType::Dynamic);
    BoxCollider& cart = Box("Cart", {-8, 3}, {0.6f, 0.6f});
    Body(cart.gameObject(), BodyType::Kinematic).SetVelocity({4, 0});
    Steps(150);
    // The crate started at y = 8, above this ray's start, so it can be hit here only where the
    // steps have put it; a query still using its old place would answer Ground.
    RaycastHit down = Physics::Raycast({0, 5}, {0, -1}, 10, LayerMask::Everything());
    ASSERT_EQ(NameOf(down), "Crate");
    EXPECT_NEAR(down.point.y, Pos(crate).y + 0.3f, 1e-3f);
    // 150 steps of 0.02 s are 3 s, which at speed 4 takes the cart from x = -8 to 4.
    Vector2 at = Pos(cart); // 12 units on
    EXPECT_EQ(NameOf(Physics::Raycast({at.x, at.y + 2}, {0, -1}, 5, LayerMask::Everything())), "Cart");
    EXPECT_TRUE(Physics::OverlapCircle({-8, 3}, 0.5f).empty());
}

TEST_F(RaycastTest, ReparentingAcrossAnInactiveParentMovesTheColliderInAndOutOfTheWorld)
{
    // As a piano breaking apart does: its halves wait inactive under it, then move out.
    SceneObject& hidden = Object("Hidden", {0, 0});
    hidden.SetActive(false);
    SceneObject& half = Object("Half", {2, 0}, &hidden);
    half.AddComponent<BoxCollider>();
    SceneObject& level = Object("Level", {0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 5, LayerMask::Everything()));
    // Both parents sit at the origin, so the half stays at (2, 0) and what changes with the parent
    // is whether it is active.
    half.transform().SetParent(&level.transform());
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0}, {1, 0}, 5, LayerMask::Everything())), "Half");
    half.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(half.GetComponent<BoxCollider>()->IsInWorld());
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 5, LayerMask::Everything()));
}
