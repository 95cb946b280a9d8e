/*
 * Hangs a small ball on hinge and distance joints, runs the simulation, and checks where the ball
 * ends up and whether IsMade says the joint exists. Ball makes the body and keeps it in ballBody;
 * Join then adds a joint whose fields have to be set before it wakes. Later tests disable or
 * destroy connected bodies and whole rigs and check that the joint goes with them. One step is
 * 0.02 s, so 50 steps make a second.
 */
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/physics/DistanceJoint.hpp"
#include "platform/physics/HingeJoint.hpp"
#include "platform/physics/PhysicsFixture.hpp"

namespace {
class JointTest : public PhysicsTest {
protected:
    // A dynamic ball; its object is where joints go.
    SceneObject& Ball(Vector2 at)
    {
        SceneObject& ball = Object("Ball", at);
        ball.AddComponent<CircleCollider>().SetRadius(0.2f);
        ballBody = &Body(ball, BodyType::Dynamic);
        return ball;
    }
    // Fields set before the joint wakes, as a scene file does.
    template <class J, class SetUp>
    J& Join(SceneObject& o, SetUp setUp)
    {
        // On an active object the joint would wake inside AddComponent, before setUp has filled in
        // its anchors and connected body.
        o.SetActive(false);
        J& joint = o.AddComponent<J>();
        setUp(joint);
        o.SetActive(true);
        return joint;
    }
    RigidBody* ballBody = nullptr;
};
} // namespace

TEST_F(JointTest, HingeToTheWorldHoldsTheBallOnItsPivot)
{
    SceneObject& ball = Ball({1, 0});
    auto& hinge = Join<HingeJoint>(ball, [](HingeJoint& j) { j.anchor = {-1, 0}; }); // the pivot at the origin
    EXPECT_TRUE(hinge.IsMade());
    // With no connected body the other anchor is a world point, filled in when the joint is made:
    // the ball at (1, 0) plus the anchor (-1, 0) gives (0, 0).
    EXPECT_VEC_NEAR(hinge.connectedAnchor, 0, 0, 1e-6f);
    float lowest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        Vector2 pivot = ball.transform().TransformPoint(hinge.anchor);
        ASSERT_LT(pivot.Length(), 0.02f) << "step " << i;
        lowest = std::min(lowest, Pos(*ballBody).y);
    }
    EXPECT_LT(lowest, -0.9f); // it swung down
}

TEST_F(JointTest, DistanceJointIsARodOrARope)
{
    for (bool rope : {false, true}) {
        SCOPED_TRACE(rope ? "rope" : "rod");
        SceneObject& ball = Ball({0, -2});
        auto& joint = Join<DistanceJoint>(ball, [&](DistanceJoint& j) { j.maxDistanceOnly = rope; }); // to the origin
        EXPECT_NEAR(joint.distance, 2, 1e-5f);
        // Up is towards the origin: a rope goes slack and lets the ball come nearer than 1.8,
        // while a rod has to push back and keep it at 2.
        ballBody->SetVelocity({3, 4}); // sideways and up
        float nearest = 2, farthest = 2;
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            float d = Pos(*ballBody).Length();
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
        EXPECT_LT(farthest, 2.03f);
        if (rope) EXPECT_LT(nearest, 1.8f);
        else EXPECT_GT(nearest, 1.97f);
        ball.SetActive(false);
    }
}

TEST_F(JointTest, JointIsMadeOnceTheConnectedBodyIsThere)
{
    SceneObject& post = Object("Post", {0, 0});
    post.SetActive(false);
    auto& postBody = post.AddComponent<RigidBody>();
    postBody.bodyType = BodyType::Static;
    SceneObject& ball = Ball({0, -1});
    ballBody->gravityScale = 0; // waits where it is
    auto& joint = Join<DistanceJoint>(ball, [&](DistanceJoint& j) { j.connectedBody = &postBody; });
    Steps(1);
    EXPECT_FALSE(joint.IsMade());
    post.SetActive(true);
    // No step in between: waking the post's body is enough to make the waiting joint.
    EXPECT_TRUE(joint.IsMade());
    EXPECT_NEAR(joint.distance, 1, 1e-4f);
    ballBody->gravityScale = 1;
    ballBody->SetVelocity({2, 0});
    Steps(50);
    EXPECT_NEAR(Pos(*ballBody).Length(), 1, 0.02f);

    // The post's body leaving and coming back remakes the joint.
    postBody.SetEnabled(false);
    EXPECT_FALSE(joint.IsMade());
    postBody.SetEnabled(true);
    EXPECT_TRUE(joint.IsMade());
}

TEST_F(JointTest, DestroyedConnectedBodyBreaksTheJointForGood)
{
    SceneObject& anchor = Object("Anchor", {0, 0});
    Body(anchor, BodyType::Static);
    SceneObject& ball = Ball({1, 0});
    auto& hinge = Join<HingeJoint>(ball, [&](HingeJoint& j) {
        j.connectedBody = anchor.GetComponent<RigidBody>();
        j.anchor = {-1, 0};
    });
    ASSERT_TRUE(hinge.IsMade());
    Steps(20);
    engine.Destroy(anchor);
    Steps(50);
    EXPECT_FALSE(hinge.IsMade());
    // A live hinge would keep the ball within 1 of the origin, and so would one that fell back to
    // the world when its body went; below -3 neither holds it.
    EXPECT_LT(Pos(*ballBody).y, -3); // falling free
}

TEST_F(JointTest, HingeMotorTurnsTheBodyWithinItsLimits)
{
    struct {
        bool limits;
        float expect; // degrees after one second
    } cases[] = {{false, 90}, {true, 20}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.limits);
        SceneObject& wheel = Ball({0, 0});
        ballBody->gravityScale = 0;
        // Added to an active object, unlike in Join, so the motor and limit settings have to reach
        // a joint that is already awake.
        auto& hinge = wheel.AddComponent<HingeJoint>();
        hinge.useMotor = true;
        hinge.motorSpeed = 90;
        hinge.useLimits = c.limits;
        hinge.lowerAngle = -10;
        hinge.upperAngle = 20;
        Steps(50);
        // 50 steps at 90 degrees a second give 90; with limits the motor is stopped at the upper
        // angle, 20.
        EXPECT_NEAR(hinge.jointAngle(), c.expect, 2);
        EXPECT_NEAR(wheel.transform().rotation(), c.expect, 2);
        wheel.SetActive(false);
    }
}

TEST_F(JointTest, JointWithoutARigidBodyWaitsWithOneWarning)
{
    LogCapture log;
    SceneObject& lonely = Object("Lonely", {0, 0});
    auto& joint = lonely.AddComponent<HingeJoint>();
    // Several steps, so that a warning repeated on each of them would be counted more than once.
    Steps(3);
    EXPECT_EQ(log.Count(Log::Level::Warning, "'Lonely'"), 1);
    EXPECT_FALSE(joint.IsMade());
    lonely.AddComponent<RigidBody>();
    EXPECT_TRUE(joint.IsMade());
}

TEST_F(JointTest, EngineTearsDownJointedChildrenOfDestroyedParents)
{
    // The engine takes down roots with their children: bodies, joints and
    // colliders of one rig leave in whatever order the hooks run, and none of
    // them is left in the physics world.
    std::vector<Ref<SceneObject>> rigs;
    // A Ref turns false once its object is destroyed, which is how the end of the test tells that
    // a joint is gone.
    std::vector<Ref<HingeJoint>> joints;
    for (int i = 0; i < 3; ++i) {
        SceneObject& rig = Object("Rig", {static_cast<float>(i), 0});
        SceneObject& arm = Object("Arm", {0, -1}, &rig);
        arm.AddComponent<CircleCollider>();
        Body(arm, BodyType::Dynamic);
        joints.emplace_back(&arm.AddComponent<HingeJoint>());
        Object("Hand", {0, -1}, &arm).AddComponent<BoxCollider>();
        rigs.emplace_back(&rig);
    }
    Steps(2);
    // Without this, the emptiness check after the destruction could pass on an area that never
    // held anything.
    ASSERT_FALSE(world.OverlapArea({-1, -3}, {3, 1}, LayerMask::Everything()).empty()) << "the rigs hang there";
    for (auto& joint : joints) ASSERT_TRUE(joint && joint->IsMade());
    for (auto& rig : rigs) engine.Destroy(*rig);
    Steps(2);
    for (auto& joint : joints) EXPECT_FALSE(joint) << "a joint outlived its rig";
    EXPECT_TRUE(world.OverlapArea({-1, -3}, {3, 1}, LayerMask::Everything()).empty()) << "a collider stayed in the world";
    Steps(2);
}
