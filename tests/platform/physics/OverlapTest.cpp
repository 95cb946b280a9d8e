#include "platform/physics/PhysicsFixture.hpp"

namespace {
class OverlapTest : public PhysicsTest {
protected:
    static std::vector<std::string> Names(const std::vector<Collider*>& found)
    {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    }
};
} // namespace

TEST_F(OverlapTest, AreaFindsTheShapesItTouchesOnly)
{
    Box("A", {0, 0}, {1, 1});
    Box("B", {3, 0}, {1, 1}, "Ground");
    Zone("Zone", {1.5f, 0}, {1, 1});
    using Names_ = std::vector<std::string>;
    struct {
        Vector2 a, b;
        LayerMask mask;
        Names_ expect;
    } cases[] = {
        {{0.6f, -1}, {2.4f, 1}, LayerMask::Everything(), {}},         // the gap between them, the zone aside
        {{0.4f, -1}, {2.6f, 1}, LayerMask::Everything(), {"A", "B"}}, // just into both
        {{2.6f, 1}, {0.4f, -1}, LayerMask::Everything(), {"A", "B"}}, // corners either way round
        {{0.4f, -1}, {2.6f, 1}, LayerMask::Of({"Ground"}), {"B"}},
        {{-9, -9}, {9, 9}, LayerMask{}, {}},
        {{0.1f, 0.1f}, {0.2f, 0.2f}, LayerMask::Everything(), {"A"}}, // wholly inside
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y);
        EXPECT_EQ(Names(Physics::OverlapArea(c.a, c.b, c.mask)), c.expect);
    }
}

TEST_F(OverlapTest, CircleTestsTheRealShapeNotItsBox)
{
    Box("A", {0, 0}, {1, 1});
    Object("Ball", {3, 0}).AddComponent<CircleCollider>().SetRadius(0.5f);
    struct {
        Vector2 centre;
        float radius;
        std::vector<std::string> expect;
    } cases[] = {
        {{0.8f, 0.8f}, 0.4f, {}},    // boxes overlap, the corner is 0.424 away
        {{0.8f, 0.8f}, 0.45f, {"A"}},
        {{0, 0}, 0.1f, {"A"}},       // inside
        {{2.3f, 0}, 0.15f, {}},      // 0.05 short of the ball
        {{2.3f, 0}, 0.25f, {"Ball"}},
        {{1.5f, 0}, 2, {"A", "Ball"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << " r " << c.radius);
        EXPECT_EQ(Names(Physics::OverlapCircle(c.centre, c.radius)), c.expect);
    }
    EXPECT_TRUE(Physics::OverlapCircle({0, 0}, 5, LayerMask{}).empty());
}

TEST_F(OverlapTest, ConcavePolygonIsReportedOnce)
{
    Object("L", {0, 0}).AddComponent<PolygonCollider>().SetPoints({{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {0, 1}});
    EXPECT_EQ(Names(Physics::OverlapArea({-1, -1}, {3, 3})), (std::vector<std::string>{"L"}));
    EXPECT_TRUE(Physics::OverlapArea({0.2f, 1.2f}, {0.8f, 1.8f}).empty()); // in the notch
}

// An area far larger than the level (a designer's typo, or a number at the
// content limit) asks each shape instead of walking billions of empty cells.
TEST_F(OverlapTest, AHugeAreaFindsEveryShapeAtOnce)
{
    Box("A", {0, 0}, {1, 1});
    Box("B", {300, -40}, {1, 1});
    EXPECT_EQ(Names(Physics::OverlapArea({-1e5f, -1e5f}, {1e5f, 1e5f})), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Names(Physics::OverlapArea({-1e30f, -1e30f}, {1e30f, 1e30f})), (std::vector<std::string>{"A", "B"}));
}
