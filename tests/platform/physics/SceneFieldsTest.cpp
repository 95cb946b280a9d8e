/*
 * Checks that values written in a scene's JSON reach the physics components built from it. The
 * tests pass in the object list as text, the fixture wraps it into a whole scene document in a
 * temporary file, and the engine loads that file. One test then looks the objects up by name,
 * reads their fields and casts a ray at the result. The other expects the load to fail with a
 * useful message.
 */
#include <filesystem>
#include <fstream>

#include "platform/core/SceneLoader.hpp"
#include "platform/physics/HingeJoint.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/physics/PhysicsFixture.hpp"

namespace fs = std::filesystem;

namespace {
class SceneFieldsTest : public PhysicsTest {
protected:
    // The component types have to be registered before a load can turn a "type" string into a
    // component.
    void SetUp() override { RegisterPhysicsComponents(); }
    void TearDown() override { fs::remove_all(dir); }

    bool Load(const std::string& objects)
    {
        std::string error;
        return Load(objects, error);
    }
    bool Load(const std::string& objects, std::string& error)
    {
        fs::create_directories(dir);
        std::string path = (dir / "Physics.json").string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the engine opens the file.
        std::ofstream(path) << R"({"scene": "Physics", "objects": [)" << objects << "]}";
        LogCapture quiet;
        return engine.LoadSceneNow(path, error);
    }
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("snw_physics_" + std::to_string(::getpid()));
};
} // namespace

TEST_F(SceneFieldsTest, ComponentsReadTheirFieldsByName)
{
    ASSERT_TRUE(Load(R"(
      {"id": "post", "name": "Post", "position": [0, 3],
       "components": [{"type": "RigidBody", "bodyType": 2}]},
      {"id": "ball", "name": "Ball", "position": [1, 3], "layer": "Enemies",
       "components": [
         {"type": "CircleCollider", "radius": 0.25, "offset": [0.1, 0], "friction": 0.1, "bounciness": 0.5},
         {"type": "RigidBody", "mass": 3, "gravityScale": 0.5, "freezeRotation": true, "linearDrag": 0.2},
         {"type": "HingeJoint", "connectedBody": "@post", "anchor": [-1, 0], "useLimits": true,
          "lowerAngle": -30, "upperAngle": 45}]},
      {"name": "Zone", "components": [{"type": "BoxCollider", "size": [2, 0.6], "isTrigger": true}]},
      {"name": "Slope", "position": [5, 0], "components": [{"type": "PolygonCollider", "points": [0, 0, 2, 0, 2, 1]}]}
    )"));
    SceneObject* ball = engine.Find("Ball");
    ASSERT_TRUE(ball);
    auto* circle = ball->GetComponent<CircleCollider>();
    // 0.25 and 0.5 are exact in binary, so they can be compared with equality; the 0.1 offset
    // needs a tolerance.
    EXPECT_EQ(circle->radius, 0.25f);
    EXPECT_EQ(circle->bounciness, 0.5f);
    EXPECT_VEC_NEAR(circle->offset, 0.1f, 0, 0);
    auto* rb = ball->GetComponent<RigidBody>();
    EXPECT_EQ(rb->mass, 3);
    EXPECT_TRUE(rb->freezeRotation);
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    auto* hinge = ball->GetComponent<HingeJoint>();
    // The reference "@post" goes by the object's id, while Find goes by its name, "Post".
    EXPECT_EQ(hinge->connectedBody.get(), engine.Find("Post")->GetComponent<RigidBody>());
    EXPECT_TRUE(hinge->IsMade());
    EXPECT_EQ(hinge->upperAngle, 45);
    EXPECT_EQ(engine.Find("Post")->GetComponent<RigidBody>()->bodyType, RigidBody::BodyType::Static);
    auto* zone = engine.Find("Zone")->GetComponent<BoxCollider>();
    EXPECT_TRUE(zone->isTrigger);
    EXPECT_VEC_NEAR(zone->size, 2, 0.6f, 0);
    auto* slope = engine.Find("Slope")->GetComponent<PolygonCollider>();
    // Six numbers in the file make three x, y pairs. The assert also guards the index below.
    ASSERT_EQ(slope->points.size(), 3u);
    EXPECT_VEC_NEAR(slope->points[2], 2, 1, 0);
    // What the ray meets is what the file said.
    RaycastHit hit = Physics::Raycast({6.5f, 3}, {0, -1}, 5, LayerMask::Everything());
    ASSERT_EQ(hit.collider, slope);
    EXPECT_NEAR(hit.distance, 3 - 0.75f, 1e-4f);
}

TEST_F(SceneFieldsTest, UnknownFieldIsAnErrorNamingIt)
{
    std::string error;
    EXPECT_FALSE(Load(R"({"name": "Bad", "components": [{"type": "BoxCollider", "sise": [1, 1]}]})", error));
    EXPECT_NE(error.find("sise"), std::string::npos) << error;
    EXPECT_NE(error.find("Physics.json"), std::string::npos) << error;
}
