#include "platform/physics/DistanceJoint.hpp"
#include "platform/physics/PhysicsFixture.hpp"

namespace {
class TriggerTest : public PhysicsTest {
protected:
    // A static zone at the origin and a small mover to its left.
    void SetUpPair(bool moverHasBody, BodyType type)
    {
        zone = &Zone("Zone", {0, 0}, {2, 2});
        zoneLog = &zone->gameObject().AddComponent<Recorder>();
        mover = &Box("Mover", {-3, 0}, {0.5f, 0.5f});
        moverLog = &mover->gameObject().AddComponent<Recorder>();
        if (moverHasBody) moverBody = &Body(mover->gameObject(), type, 0);
    }
    void MoveTo(Vector2 p) { mover->transform().SetPosition(p); }
    // A dynamic mover placed inside the zone, seen to enter, then put to sleep there.
    void AsleepInside()
    {
        SetUpPair(true, BodyType::Dynamic);
        MoveTo({0.5f, 0});
        Steps(1);
        ASSERT_EQ(zoneLog->entered, Names{"Mover"});
        moverBody->Sleep();
    }

    BoxCollider* zone = nullptr;
    BoxCollider* mover = nullptr;
    Recorder* zoneLog = nullptr;
    Recorder* moverLog = nullptr;
    RigidBody* moverBody = nullptr;
    using Names = std::vector<std::string>;
};
} // namespace

TEST_F(TriggerTest, BodyMovedThroughItsTransformEntersAndLeavesAStaticZone)
{
    for (BodyType type : {BodyType::Kinematic, BodyType::Dynamic}) {
        // Names the body type in a failure message, since both passes run the same lines.
        SCOPED_TRACE(int(type));
        SetUpPair(true, type);
        Steps(1);
        // A step while apart shows that the later enter comes from the move and not from the
        // setup.
        EXPECT_TRUE(zoneLog->entered.empty());
        MoveTo({0.5f, 0});
        Steps(1);
        EXPECT_EQ(zoneLog->entered, Names{"Mover"});
        EXPECT_EQ(moverLog->entered, Names{"Zone"});
        MoveTo({0.2f, 0.3f}); // still inside: nothing new
        Steps(3);
        EXPECT_EQ(zoneLog->entered.size(), 1u);
        EXPECT_TRUE(zoneLog->left.empty());
        MoveTo({3, 0});
        Steps(1);
        EXPECT_EQ(zoneLog->left, Names{"Mover"});
        EXPECT_EQ(moverLog->left, Names{"Zone"});
        // The next pass builds a new pair with the same names at the same places. Switching this
        // one off keeps it from meeting the new one and adding extra messages.
        zone->gameObject().SetActive(false);
        mover->gameObject().SetActive(false);
    }
}

TEST_F(TriggerTest, KinematicBodyDrivenByVelocityCrossesTheZone)
{
    SetUpPair(true, BodyType::Kinematic);
    moverBody->SetVelocity({5, 0});
    // Twenty steps of 0.02 s at speed 5 cover 2 units, from -3 to -1.
    Steps(20); // 0.4 s: in at x = -1.25, out at x = 1.25
    EXPECT_VEC_NEAR(Pos(*mover), -1, 0, 1e-3f);
    EXPECT_EQ(zoneLog->entered, Names{"Mover"});
    EXPECT_TRUE(zoneLog->left.empty());
    // Another 0.5 s brings the mover to x = 1.5.
    Steps(25); // out once past x = 1.25
    EXPECT_EQ(zoneLog->left, Names{"Mover"});
}

TEST_F(TriggerTest, TwoStaticCollidersNeverTrigger)
{
    SetUpPair(false, BodyType::Static);
    // The two now overlap fully, so silence can only come from both being static.
    MoveTo({0, 0});
    Steps(2);
    EXPECT_TRUE(zoneLog->entered.empty());
    // A RigidBody that is static counts as static too.
    Body(mover->gameObject(), BodyType::Static);
    Steps(2);
    EXPECT_TRUE(zoneLog->entered.empty());
    // The pair already overlaps and nothing moves; the change of type alone must make the next
    // step report it.
    mover->gameObject().GetComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    Steps(1);
    EXPECT_EQ(zoneLog->entered, Names{"Mover"});
}

TEST_F(TriggerTest, MovingKinematicZoneFindsStaticColliders)
{
    BoxCollider& movingZone = Zone("Zone", {-5, 0}, {1, 1});
    Body(movingZone.gameObject(), BodyType::Kinematic);
    auto& wallLog = Box("Wall", {0, 0}, {1, 1}).gameObject().AddComponent<Recorder>();
    auto& zoneRecorder = movingZone.gameObject().AddComponent<Recorder>();
    // The zone now covers x from 0 to 1 and the wall -0.5 to 0.5. The wall has no body, so the
    // moving side has to find it.
    movingZone.transform().SetPosition({0.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(wallLog.entered, Names{"Zone"});
    EXPECT_EQ(zoneRecorder.entered, Names{"Wall"});
}

TEST_F(TriggerTest, LeaveIsSentWhenTheMoverGoesAway)
{
    struct {
        const char* what;
        void (*remove)(Engine&, BoxCollider&);
        // Zero means the leave must arrive during the call itself; one means it may wait for the
        // next step.
        int stepsAfter;
    } cases[] = {
        {"object destroyed", [](Engine& e, BoxCollider& c) { e.Destroy(c.gameObject()); }, 1},
        {"collider destroyed", [](Engine& e, BoxCollider& c) { e.Destroy(c); }, 1},
        {"collider disabled", [](Engine&, BoxCollider& c) { c.SetEnabled(false); }, 0},
        {"object deactivated", [](Engine&, BoxCollider& c) { c.gameObject().SetActive(false); }, 0},
        {"body disabled: both static now", [](Engine&, BoxCollider& c) {
             // The collider stays where it is but loses its moving body, and two static colliders
             // do not trigger, so the overlap has to end.
             c.gameObject().GetComponent<RigidBody>()->SetEnabled(false);
         }, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpPair(true, BodyType::Kinematic);
        // These references outlive the removal: moverObj tests false below once the object has
        // been destroyed, which avoids destroying it twice.
        Ref<SceneObject> zoneObj = &zone->gameObject(), moverObj = &mover->gameObject();
        MoveTo({0, 0});
        Steps(1);
        ASSERT_EQ(zoneLog->entered, Names{"Mover"});
        c.remove(engine, *mover);
        Steps(c.stepsAfter);
        EXPECT_EQ(zoneLog->left, Names{"Mover"});
        // Extra steps catch a leave sent twice or a pair that is found again.
        Steps(2);
        EXPECT_EQ(zoneLog->left.size(), 1u);
        EXPECT_EQ(zoneLog->entered.size(), 1u);
        engine.Destroy(*zoneObj);
        if (moverObj) engine.Destroy(*moverObj);
        Steps(1);
    }
}

TEST_F(TriggerTest, ReenabledColliderEntersAgainAndAVanishedZoneSaysLeave)
{
    SetUpPair(true, BodyType::Kinematic);
    MoveTo({0, 0});
    Steps(1);
    // Switching off sends the leave at once, and the step after switching on finds the overlap
    // afresh, so one step yields a second enter.
    mover->SetEnabled(false);
    mover->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneLog->entered, (Names{"Mover", "Mover"}));
    EXPECT_EQ(zoneLog->left, Names{"Mover"});
    zone->SetEnabled(false); // the zone's own behaviours still hear it
    EXPECT_EQ(moverLog->left, (Names{"Zone", "Zone"}));
    EXPECT_EQ(zoneLog->left, (Names{"Mover", "Mover"}));
}

TEST_F(TriggerTest, CollidersOfOneBodyDoNotTriggerEachOther)
{
    SceneObject& player = Object("Player", {0, 0});
    player.AddComponent<BoxCollider>();
    Body(player, BodyType::Kinematic);
    auto& log = player.AddComponent<Recorder>();
    // The sensor is a child without a body of its own, so it belongs to the player's body, as does
    // the player's own box. They overlap at the origin but must stay silent.
    auto& sensor = Object("Sensor", {0, 0}, &player).AddComponent<BoxCollider>();
    sensor.SetTrigger(true);
    EXPECT_EQ(sensor.attachedRigidbody(), player.GetComponent<RigidBody>());
    Steps(2);
    EXPECT_TRUE(log.entered.empty());
    // Another body meets the sensor; the player's object hears it as the body's owner.
    BoxCollider& other = Box("Other", {5, 0}, {1, 1});
    Body(other.gameObject(), BodyType::Kinematic);
    other.transform().SetPosition({0.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(log.entered, Names{"Other"});
}

TEST_F(TriggerTest, IgnoredPairDoesNotTriggerUntilRestored)
{
    SetUpPair(true, BodyType::Kinematic);
    Physics::IgnoreCollision(*zone, *mover);
    // Asked with the arguments swapped, because ignoring applies to the pair and not to an order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*mover, *zone));
    MoveTo({0, 0});
    Steps(2);
    EXPECT_TRUE(zoneLog->entered.empty());
    // The mover has not moved since; lifting the ignore must be enough for the next step to report
    // the overlap.
    Physics::IgnoreCollision(*zone, *mover, false);
    Steps(1);
    EXPECT_EQ(zoneLog->entered, Names{"Mover"});
}

TEST_F(TriggerTest, TriggerOnAChildReportsToTheBodysObjectToo)
{
    SceneObject& player = Object("Player", {-3, 0});
    Body(player, BodyType::Kinematic);
    auto& playerLog = player.AddComponent<Recorder>();
    // The player's object has no collider itself, so whatever its recorder hears must have come
    // through this child.
    auto& feet = Object("Feet", {0, -0.5f}, &player).AddComponent<BoxCollider>();
    auto& feetLog = feet.gameObject().AddComponent<Recorder>();
    Zone("Zone", {0, 0}, {1, 1});
    // The feet sit 0.5 below the player, which puts their centre at y = -0.1, inside the zone.
    player.transform().SetPosition({0, 0.4f, 0});
    Steps(1);
    EXPECT_EQ(feetLog.entered, Names{"Zone"});
    EXPECT_EQ(playerLog.entered, Names{"Zone"});
}

// Pairs are looked for only where something moved; one that sleeps or is
// held by a joint Box2D makes no contact for still counts as inside.
TEST_F(TriggerTest, ABodyAsleepInsideStaysInAndAJointedOneStillEnters)
{
    ASSERT_NO_FATAL_FAILURE(AsleepInside());
    Steps(5);
    EXPECT_TRUE(moverBody->IsSleeping());
    EXPECT_TRUE(zoneLog->left.empty()) << "asleep inside is still inside";
    MoveTo({3, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->left, Names{"Mover"});

    // The zone on a body of its own, jointed to the mover without collision between them.
    RigidBody& zoneBody = Body(zone->gameObject(), BodyType::Dynamic, 0);
    SceneObject& mo = mover->gameObject();
    mo.SetActive(false);
    auto& joint = mo.AddComponent<DistanceJoint>();
    joint.connectedBody = Ref<RigidBody>(&zoneBody);
    joint.maxDistanceOnly = true; // a rope: slack when they meet
    mo.SetActive(true);
    ASSERT_TRUE(joint.IsMade());
    Steps(1);
    moverBody->SetVelocity({-5, 0}); // driven in, not placed: only the joint pass can see it
    Steps(20);                        // 0.4 s: at x = 1, inside since x = 1.25
    EXPECT_EQ(zoneLog->entered, (Names{"Mover", "Mover"}));
}

// A kinematic body that stands still does not look around again each step:
// what comes to it without waking it must still be seen.
TEST_F(TriggerTest, AStillKinematicBodySeesAZoneMovedOntoItAndAwayAgain)
{
    SetUpPair(true, BodyType::Kinematic);
    Steps(3); // standing still for some steps
    zone->transform().SetPosition({-3, 0, 0});
    Steps(1);
    EXPECT_EQ(moverLog->entered, Names{"Zone"});
    Steps(3);
    zone->transform().SetPosition({3, 0, 0});
    Steps(1);
    EXPECT_EQ(moverLog->left, Names{"Zone"});
}

TEST_F(TriggerTest, ABodyTurnedStaticInsideAStaticZoneLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(AsleepInside());
    Steps(2);
    moverBody->SetBodyType(BodyType::Static); // asleep, so nothing wakes to look
    Steps(1);
    EXPECT_EQ(zoneLog->left, Names{"Mover"}) << "two static colliders never make a pair";
}
