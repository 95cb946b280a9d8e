/*
 * Runs the physics over many fixed steps and checks where bodies come to rest, what contacts
 * report, and what survives when bodies, colliders or layer rules change at run time. Most tests
 * drop a crate on the ground: Crate and the fixture's helpers build the objects, Steps moves time
 * on, and the position or velocity is read afterwards. Crate keeps the body it made last in
 * crateBody, which the tests use to steer it. Layer rules are static and outlive a test, so a
 * change has to be undone.
 */
#include "platform/physics/PhysicsFixture.hpp"

namespace {
class ContactTest : public PhysicsTest {
protected:
    // A 0.6 crate above the ground, falling.
    BoxCollider& Crate(Vector2 at = {0, 2})
    {
        BoxCollider& crate = Box("Crate", at, {0.6f, 0.6f});
        crate.friction = 0.6f;
        crateBody = &Body(crate.gameObject(), BodyType::Dynamic);
        return crate;
    }
    // Each call of Crate overwrites this, so with several crates it means the last one. It does
    // not own the body: after the body is destroyed it must not be used.
    RigidBody* crateBody = nullptr;
    // The crate's centre on the ground: half its size plus the skin Box2D keeps between shapes.
    static constexpr float kRestY = 0.3f + 0.015f;
};
} // namespace

TEST_F(ContactTest, CrateFallsAndComesToRestOnTheGround)
{
    Ground();
    BoxCollider& crate = Crate();
    // At 0.02 s a step this is 3 s, enough for the crate to land, settle and be put to sleep.
    Steps(150);
    EXPECT_NEAR(Pos(crate).y, kRestY, 0.002f);
    EXPECT_NEAR(Pos(crate).x, 0, 1e-3f);
    EXPECT_NEAR(crate.transform().rotation(), 0, 0.1f);
    EXPECT_NEAR(crateBody->velocity().Length(), 0, 1e-3f);
    EXPECT_TRUE(crateBody->IsSleeping());
}

TEST_F(ContactTest, ContactBeginReachesBothWithRelativeVelocityNormalAndPoints)
{
    auto& groundLog = Ground().gameObject().AddComponent<Recorder>();
    BoxCollider& crate = Crate({0, 1});
    auto& crateLog = crate.gameObject().AddComponent<Recorder>();
    // Without gravity the crate meets the ground at exactly the speed set below, so the contact's
    // velocity can be compared with 4. Its underside starts at 0.7, so it lands after about 0.175
    // s, well within the 60 steps.
    crateBody->gravityScale = 0;
    crateBody->SetVelocity({0, -4});
    Steps(60);
    // One entry although the crate goes on touching for the rest of the steps: the begin is
    // reported once, not in every step.
    ASSERT_EQ(crateLog.contacts.size(), 1u);
    ASSERT_EQ(groundLog.contacts.size(), 1u);
    const Recorder::Contact& c = crateLog.contacts[0];
    EXPECT_EQ(c.other, "Ground");
    EXPECT_EQ(c.own, "Crate");
    // The velocity is the other's minus one's own: 0 - (-4) = 4 for the crate, and -4 for the
    // ground. The normal points from the other towards the receiver, so it is up for the crate and
    // down for the ground.
    EXPECT_VEC_NEAR(c.relativeVelocity, 0, 4, 1e-4f);
    EXPECT_VEC_NEAR(c.normal, 0, 1, 1e-5f);
    ASSERT_FALSE(c.points.empty());
    for (Vector2 p : c.points) {
        // The tolerance leaves room for the skin between the shapes, and the 0.31 below is half
        // the crate's width plus 0.01.
        EXPECT_NEAR(p.y, 0, 0.02f);
        EXPECT_LE(std::fabs(p.x), 0.31f);
    }
    const Recorder::Contact& g = groundLog.contacts[0];
    EXPECT_EQ(g.other, "Crate");
    EXPECT_EQ(g.own, "Ground");
    EXPECT_VEC_NEAR(g.relativeVelocity, 0, -4, 1e-4f);
    EXPECT_VEC_NEAR(g.normal, 0, -1, 1e-5f);
    EXPECT_NEAR(Pos(crate).y, kRestY, 0.002f);
}

TEST_F(ContactTest, IgnoredPairAndLayerRulesLetTheCrateFallThrough)
{
    struct {
        const char* what;
        void (*setUp)(BoxCollider& ground, BoxCollider& crate);
    } cases[] = {
        {"IgnoreCollision", [](BoxCollider& g, BoxCollider& c) { Physics::IgnoreCollision(c, g); }},
        {"crate on the layer Trigger",
         [](BoxCollider&, BoxCollider& c) { c.gameObject().SetLayer(Layers::NameToLayer("Trigger")); }},
        {"layers told apart",
         [](BoxCollider&, BoxCollider&) {
             Physics::SetLayerCollision(Layers::NameToLayer("Default"), Layers::NameToLayer("Ground"), false);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider& ground = Ground();
        // Starts just above its resting height of 0.315, so that it is touching when the rule
        // changes. The rule then has to end a contact that exists already, not only prevent new
        // ones.
        BoxCollider& crate = Crate({0, 0.35f});
        Steps(30); // resting, touching
        ASSERT_NEAR(Pos(crate).y, kRestY, 0.002f);
        c.setUp(ground, crate);
        Steps(40);
        EXPECT_LT(Pos(crate).y, -1);
        // Undone after each case, since the layer table is static: otherwise the crates of later
        // cases and tests would fall through the ground.
        Physics::SetLayerCollision(Layers::NameToLayer("Default"), Layers::NameToLayer("Ground"), true);
        // The next case builds its own ground and crate in the same place, so the old pair must
        // leave the world first.
        ground.gameObject().SetActive(false);
        crate.gameObject().SetActive(false);
    }
}

TEST_F(ContactTest, LayerTableDefaults)
{
    int trigger = Layers::NameToLayer("Trigger");
    EXPECT_TRUE(Physics::GetLayerCollision(0, 0));
    EXPECT_TRUE(Physics::GetLayerCollision(Layers::NameToLayer("Player"), Layers::NameToLayer("Ground")));
    // The loop includes the Trigger layer itself, and both orders are asked because the table must
    // give the same answer either way.
    for (int l = 0; l < Layers::kCount; ++l) {
        EXPECT_FALSE(Physics::GetLayerCollision(trigger, l)) << l;
        EXPECT_FALSE(Physics::GetLayerCollision(l, trigger)) << l;
    }
}

TEST_F(ContactTest, MovedOrRemovedGroundWakesTheCrateResting)
{
    BoxCollider& ground = Ground();
    BoxCollider& crate = Crate({0, 0.35f});
    Steps(100);
    ASSERT_TRUE(crateBody->IsSleeping());
    // The ground's centre at -1.5 puts its top at -1, so the crate should settle one unit lower. A
    // sleeping body is not simulated, so without being woken it would hang in the air.
    ground.transform().SetPosition({0, -1.5f, 0});
    Steps(60);
    EXPECT_NEAR(Pos(crate).y, kRestY - 1, 0.002f);
    Steps(100);
    ASSERT_TRUE(crateBody->IsSleeping());
    ground.gameObject().SetActive(false);
    Steps(30);
    EXPECT_LT(Pos(crate).y, -1.5f);
}

TEST_F(ContactTest, BodyTypeChangesAtRunTime)
{
    Ground();
    BoxCollider& crate = Crate();
    // A kinematic body ignores gravity, so the crate must still be at its starting height of 2
    // after the steps below, and fall once it is dynamic again.
    crateBody->SetBodyType(BodyType::Kinematic);
    Steps(30);
    EXPECT_NEAR(Pos(crate).y, 2, 1e-6f);
    crateBody->SetBodyType(BodyType::Dynamic);
    Steps(100);
    EXPECT_NEAR(Pos(crate).y, kRestY, 0.002f);
}

// A body made again (its object switched off and on) gets every field
// again, not the new body's defaults, even where Box2D hands it the memory
// the old one had (nothing else is made in between: no collider).
TEST_F(ContactTest, ABodySwitchedOffAndOnKeepsItsTypeAndGravity)
{
    struct Case {
        const char* name;
        BodyType type;
        float gravityScale;
        bool falls;
    };
    for (const Case& c : {Case{"kinematic", BodyType::Kinematic, 1, false}, Case{"weightless", BodyType::Dynamic, 0, false},
                          Case{"falling", BodyType::Dynamic, 1, true}}) {
        SCOPED_TRACE(c.name);
        SceneObject& weight = Object("Weight", {0, 2});
        Body(weight, c.type, c.gravityScale);
        // The body has to exist in the world before it is switched off, or there would be nothing
        // to make again.
        Steps(2);
        weight.SetActive(false);
        weight.SetActive(true);
        Steps(30);
        // All three start at y = 2. Only the dynamic body with gravity should get below 1.9 in 30
        // steps; a body remade with default type or gravity would fall in the other cases too.
        EXPECT_EQ(weight.transform().position().y < 1.9f, c.falls) << "it moves as before";
        weight.SetActive(false);
    }
}

TEST_F(ContactTest, ChildColliderRidesItsParentsBody)
{
    Ground();
    SceneObject& cart = Object("Cart", {0, 2});
    RigidBody& rb = Body(cart, BodyType::Dynamic);
    auto& hull = Object("Hull", {0.5f, 0}, &cart).AddComponent<BoxCollider>();
    // The cart has a body but no shape, and the hull has a shape but no body. The hull sits at the
    // cart's own height, 0.5 to the side, so both must rest at the same y and keep that distance.
    hull.SetSize({0.6f, 0.6f});
    EXPECT_EQ(hull.attachedRigidbody(), &rb);
    Steps(150);
    EXPECT_NEAR(Pos(hull).y, kRestY, 0.002f);
    EXPECT_NEAR(cart.transform().position().y, kRestY, 0.002f);
    EXPECT_NEAR(Pos(hull).x - cart.transform().position().x, 0.5f, 1e-4f);
}

TEST_F(ContactTest, RemovedBodyLeavesItsCollidersStandingStill)
{
    Ground();
    BoxCollider& crate = Crate({0, 2});
    Steps(10);
    engine.Destroy(*crateBody);
    Steps(1); // gone at the end of the frame
    float y = Pos(crate).y;
    Steps(30);
    EXPECT_EQ(Pos(crate).y, y);
    EXPECT_EQ(crate.attachedRigidbody(), nullptr);
    // The ray comes down from y = 5 and meets the crate before the ground, which shows that the
    // collider is still in the world without its body.
    EXPECT_EQ(Physics::Raycast({0, 5}, {0, -1}, 10, LayerMask::Everything()).collider, &crate);
}

TEST_F(ContactTest, MassForcesAndImpulses)
{
    BoxCollider& crate = Crate({0, 0});
    crateBody->gravityScale = 0;
    crateBody->mass = 2;
    // An impulse changes the velocity at once by impulse over mass: 4 / 2 = 2.
    crateBody->AddForce({4, 0}, true); // an impulse of 4 N·s on 2 kg
    Steps(1);
    EXPECT_VEC_NEAR(crateBody->velocity(), 2, 0, 1e-5f);
    // Clears the 2 from the impulse, so that what follows comes from the force alone: 4 / 2 * 0.02
    // = 0.04.
    crateBody->SetVelocity({});
    crateBody->AddForce({4, 0}); // 4 N for one 0.02 s step
    Steps(1);
    EXPECT_VEC_NEAR(crateBody->velocity(), 0.04f, 0, 1e-5f);
    Steps(1);
    EXPECT_VEC_NEAR(crateBody->velocity(), 0.04f, 0, 1e-5f); // the force was spent
    crateBody->SetAngularVelocity(90);
    EXPECT_NEAR(crateBody->angularVelocity(), 90, 1e-3f);
    // Set while the body is turning: the freeze has to stop the spin it already has, not only
    // later ones.
    crateBody->freezeRotation = true;
    Steps(1);
    EXPECT_NEAR(crateBody->angularVelocity(), 0, 1e-3f);
    (void)crate;
}

// A force Box2D let go of (the body was put to sleep, or its type changed)
// is gone: nothing of it comes back in a later step.
TEST_F(ContactTest, AForceDroppedBeforeTheStepIsNotTakenBackLater)
{
    struct Case {
        const char* name;
        void (*drop)(RigidBody&);
    };
    const Case cases[] = {
        {"put to sleep and woken", [](RigidBody& rb) { rb.Sleep(); rb.WakeUp(); }},
        {"turned kinematic and back", [](RigidBody& rb) {
             rb.SetBodyType(BodyType::Kinematic);
             rb.SetBodyType(BodyType::Dynamic);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& crate = Crate({0, 0});
        // With no gravity and no speed at the start, any movement measured below could come only
        // from the dropped force or torque.
        crateBody->gravityScale = 0;
        crateBody->AddTorque(1);
        crateBody->AddForce({4, 0});
        c.drop(*crateBody);
        // More than one step, because a force kept by mistake might come back only in a later one.
        Steps(3);
        EXPECT_VEC_NEAR(crateBody->velocity(), 0, 0, 1e-6f);
        EXPECT_NEAR(crateBody->angularVelocity(), 0, 1e-4f);
        crate.gameObject().SetActive(false);
    }
}

TEST_F(ContactTest, WhatIsAskedBeforeTheBodyExistsIsKept)
{
    SceneObject& o = Object("Crate", {0, 0});
    // Switched off before the components are added, so no body is made yet and the wishes below
    // have to be kept until there is one.
    o.SetActive(false);
    o.AddComponent<BoxCollider>();
    auto& rb = o.AddComponent<RigidBody>();
    rb.gravityScale = 0;
    rb.SetVelocity({1, 0});
    rb.AddForce({0, 2}, true);
    EXPECT_FALSE(rb.IsInWorld());
    EXPECT_VEC_NEAR(rb.velocity(), 1, 0, 0);
    o.SetActive(true);
    Steps(1);
    float m = 1; // kg, the default mass
    // Both wishes must arrive: x keeps the velocity of 1 that was set, and y gets the impulse of 2
    // over the mass of 1.
    EXPECT_VEC_NEAR(rb.velocity(), 1, 2 / m, 1e-5f);
}

// A collider whose shape has no area makes no fixture; it stays in the world
// without a body of its own, so removing the body it would ride on leaves no
// dangling body behind for the next body made.
TEST_F(ContactTest, ColliderWithoutAreaOnABodyLeavesNothingDanglingWhenTheBodyGoes)
{
    struct Case {
        const char* what;
        bool destroyWholeObject;
    };
    for (const Case c : {Case{"body removed", false}, Case{"object destroyed", true}}) {
        LogCapture log;
        BoxCollider& flat = Box("Flat", {0, 2}, {0, 0});
        RigidBody& body = Body(flat.gameObject(), BodyType::Dynamic);
        Steps(2);
        // One warning although two steps have run, so the missing shape is not reported again in
        // each of them.
        EXPECT_EQ(log.Count(Log::Level::Warning, "'Flat'"), 1) << c.what;
        if (c.destroyWholeObject)
            engine.Destroy(flat.gameObject());
        else
            engine.Destroy(body);
        Steps(1);
        if (!c.destroyWholeObject) {
            EXPECT_EQ(flat.attachedRigidbody(), nullptr) << c.what;
            // Gives the collider a real size while it is off, then makes it enter the world again;
            // at that point it must not reach for the body that is gone.
            flat.SetEnabled(false);
            flat.SetSize({0.6f, 0.6f});
            flat.SetEnabled(true);
        }
        // Many new bodies make it likely that the memory of the removed one is used again, which
        // is when a pointer left behind would do harm. They stand 1 apart and are 0.6 wide, so
        // they do not touch.
        for (int i = 0; i < 20; ++i) Crate({static_cast<float>(i), 4});
        Steps(20);
        // crateBody is the last of the twenty, and there is no ground in this test, so it has to
        // be below its starting height of 4.
        EXPECT_LT(Pos(*crateBody).y, 4) << c.what << ": the new bodies fall";
    }
}
