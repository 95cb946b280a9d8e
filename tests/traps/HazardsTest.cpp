/*
 * Drives the traps and hazards of a level in a simulated world and checks what they do to the
 * player, to enemies, to the ground and to one another. A test places its objects with Make, Span
 * or Zone, sets their fields, advances time with Frames or Seconds, and then reads the state left
 * behind. Objects that may be removed along the way are held through Ref, which tests false once
 * its target is gone. The two tests that run whole levels from a table build a new world for each
 * case, so one case cannot disturb the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/BigGoombaController.hpp"
#include "enemies/RocketController.hpp"
#include "enemies/RoundGoombaController.hpp"
#include "objects/BrickController.hpp"
#include "objects/GroundController.hpp"
#include "objects/SpikesController.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PolygonCollider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/LevelTestWorld.hpp"
#include "traps/ArrowController.hpp"
#include "traps/BridgeController.hpp"
#include "traps/FireChainController.hpp"
#include "traps/GustArrow.hpp"
#include "traps/LaunchRockets.hpp"
#include "traps/MakeBombJump.hpp"
#include "traps/PianoController.hpp"
#include "traps/SpikesAndWreckingballTrap.hpp"
#include "traps/WreckballEnabler.hpp"
#include "traps/WreckingBallController.hpp"

using QV::PianoController;

namespace {

// A level with its debris pool; the pianos come from the game's template.
class HazardsTest : public ::testing::Test {
protected:
    // gtest constructs the fixture anew for each test, so no debris carries over; y = -20 keeps
    // the pool well below the places the tests use.
    HazardsTest() { w.Make("LevelDebris", {0, -20}); }

    LevelTestWorld w;
};

} // namespace

TEST_F(HazardsTest, APianoBreaksABridgePlankFallsOnAndMakesTheFallingGroundUnderItGiveWay)
{
    auto& plank = w.Make<QV::BridgeController>("BridgePiece", {0, 3});
    auto& ground = w.Make<QV::GroundController>("FallingGround", {0, 0});
    // With the fall on touch switched off, a true startedFalling below has to come from more than
    // an ordinary touch.
    ground.fallsWhenTouched = false;
    auto& piano = w.Make<PianoController>("Piano", {0, 6});
    piano.gameObject().SetActive(false); // as a zone hides it
    w.Frames(2);
    piano.Activate();
    // Both objects are expected to be destroyed inside the loop, after which the plain references
    // plank and piano must not be read; these Refs can still be asked.
    Ref<QV::BridgeController> plankAlive = &plank;
    Ref<PianoController> pianoAlive = &piano;
    // Fetched while the piano still exists, because its fields are out of reach after the loop.
    // The raw pointer stays usable only as long as the half outlives the piano.
    SceneObject* half = piano.pianoPart1.get();
    for (int i = 0; i < 180 && pianoAlive; ++i) w.Frames(1);
    EXPECT_FALSE(plankAlive) << "the plank burst";
    EXPECT_TRUE(ground.startedFalling) << "the ground gives way";
    EXPECT_FALSE(pianoAlive) << "and the piano broke apart on it";
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(half->activeInHierarchy());
    EXPECT_EQ(half->transform().parent(), nullptr) << "the halves stay behind";
}

TEST_F(HazardsTest, RocketsLeaveInTurnFromTheLaunchPositionAndTheZoneGoesAfterTheLastPause)
{
    std::vector<Ref<SceneObject>> rockets;
    for (int i = 0; i < 3; ++i) {
        auto& r = w.Make<QV::RocketController>("Rocket", {0, 20});
        r.velocity = {0, 1};
        rockets.emplace_back(&r.gameObject());
    }
    SceneObject& from = w.engine.CreateObject("From");
    from.transform().SetPosition({5, 3});
    // The fields are filled in through the callback because the zone hides its rockets as it is
    // created: they are already inactive on the next statement, before a frame has run.
    auto& zone = w.Zone<QV::LaunchRockets>({0, 0}, {1, 1}, [&](QV::LaunchRockets& z) {
        z.rockets = rockets;
        z.launchPosition = &from;
        z.dt = 0.2f;
    });
    for (auto& r : rockets) EXPECT_FALSE(r->activeSelf()) << "hidden until launched";
    Ref<QV::LaunchRockets> alive = &zone;
    zone.Run();
    zone.Run(); // a second firing while it runs does nothing
    EXPECT_TRUE(rockets[0]->activeSelf());
    EXPECT_FALSE(rockets[1]->activeSelf());
    EXPECT_FLOAT_EQ(rockets[0]->transform().position().x, 5);
    // Two calls to Run but one log line, so the second call did not start another launch sequence.
    EXPECT_EQ(w.log.CountExactly("Launch Rocket"), 1);
    // With dt = 0.2 the first rocket leaves at once, the second at about 0.2 s, the third at about
    // 0.4 s, and the zone goes at about 0.6 s. The last wait is 0.22 s rather than 0.2 s to leave
    // a margin for frame rounding.
    w.Seconds(0.2f);
    EXPECT_TRUE(rockets[1]->activeSelf());
    EXPECT_FALSE(rockets[2]->activeSelf());
    w.Seconds(0.2f);
    EXPECT_TRUE(rockets[2]->activeSelf());
    EXPECT_TRUE(alive) << "it waits after the last one too";
    w.Seconds(0.22f);
    EXPECT_FALSE(alive);
}

TEST_F(HazardsTest, TheFireChainBuildsItsBallsEdgeToEdgeAndTurnsClockwiseAtItsSpeed)
{
    auto& chain = w.Make<QV::FireChainController>("FireChain", {0, 2});
    chain.speed = 30;
    w.Frames(1);
    chain.Generate(); // again, as an on/off block does: the old balls go
    std::vector<float> xs;
    // No frame has run since the second Generate, so the old balls must already have left the
    // child list by now, or eight would be found here.
    for (Transform* ball : chain.transform().children()) xs.push_back(ball->localPosition().x);
    ASSERT_EQ(xs.size(), 4u);
    // The centres are 0.3, 0.35 and 0.35 apart, so the spacing is not uniform and cannot be
    // replaced by one step times the index.
    const float expected[] = {0, 0.3f, 0.65f, 1.0f};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5f);
    auto* box = chain.gameObject().GetComponent<BoxCollider>();
    // Size 1.3 around offset 0.5 spans -0.15 to 1.15, which is 0.15 beyond the centres of the
    // first ball at 0 and the last at 1.0.
    EXPECT_NEAR(box->size.x, 1.3f, 1e-5f);
    EXPECT_NEAR(box->offset.x, 0.5f, 1e-5f);

    const float before = chain.transform().rotation();
    w.Seconds(2);
    // 2 s at 30 degrees a second makes 60, negative because a clockwise turn lowers the angle.
    EXPECT_NEAR(chain.transform().rotation() - before, -60, 0.01f) << "30 degrees a second, clockwise";
    w.Frames(1);
    EXPECT_EQ(w.CountAll("Fireball"), 4) << "the first set was removed";
}

TEST_F(HazardsTest, TheFireChainKillsThePlayerItSweepsInto)
{
    w.Span(-10, -1, 10, 0);
    QV::Player& player = w.MakePlayer({1.2f, 0});
    auto& chain = w.Make<QV::FireChainController>("FireChain", {0, 0.3f});
    chain.speed = 90;
    // From 90 degrees at 90 degrees a second the chain needs one second to come down level, where
    // it points at the player standing 1.2 units to the right.
    chain.transform().SetLocalRotation(90); // pointing up, swinging down to the right
    for (int i = 0; i < 90 && !player.isDead; ++i) w.Frames(1);
    EXPECT_TRUE(player.isDead);
}

TEST_F(HazardsTest, TheBurnersFlameStandsOnlyWhileSomethingIsInItAndKillsOnlyWhoTouchesIt)
{
    w.Span(-10, -1, 30, 0);
    SceneObject& burner = w.Make("Burner", {0, -0.3f}); // let into the ground: its plate is flush
    SceneObject* flame = burner.FindChild("Flame");
    ASSERT_NE(flame, nullptr);
    // The player stays 1.2 units to the side while the walker lights the flame, so the same player
    // shows first that being beside it is harmless and later that touching it kills.
    QV::Player& player = w.MakePlayer({1.2f, 0});
    w.Frames(2);
    EXPECT_FALSE(flame->activeSelf()) << "out while nothing stands on it";

    auto& walker = w.Make<QV::RoundGoombaController>("RoundGoomba", {0, 0});
    w.Frames(3);
    EXPECT_TRUE(flame->activeSelf()) << "a beetle on the plate lights it";
    EXPECT_FALSE(player.isDead) << "a step beside the flame is safe";
    walker.transform().SetPosition({4, 0});
    w.Frames(3);
    EXPECT_FALSE(flame->activeSelf()) << "out again once it has gone";

    walker.transform().SetPosition({0, 0});
    w.Frames(3);
    // An ASSERT, because walking into an unlit burner would tell nothing about the flame.
    ASSERT_TRUE(flame->activeSelf());
    w.Press(Key::Left);
    for (int i = 0; i < 60 && !player.isDead; ++i) w.Frames(1);
    EXPECT_TRUE(player.isDead) << "walking into it";
}

TEST_F(HazardsTest, AnArrowThatMayCutRopesDropsTheBallAndOneThatMayNotOnlyLosesItsCollider)
{
    struct Case {
        bool cutRope;
        bool drops;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        LevelTestWorld level;
        auto& ball = level.Make<QV::WreckingBallController>("HangingWreckingBall", {0, 6});
        level.Frames(30); // hanging still
        ASSERT_TRUE(ball.distanceJoint);
        // Taken after the 30 frames of settling, so that both the fall and the staying put are
        // measured from the resting height.
        const float hung = ball.wreckingBall->transform().position().y;
        // From the left, level with the middle of the rope.
        auto& arrow = level.Make<QV::ArrowController>("Arrow", {-1.3f, 4.7f});
        arrow.cutRope = c.cutRope;
        level.Frames(30);
        // This holds in both cases: the lost collider shows that the arrow hit something, not that
        // it cut anything.
        EXPECT_FALSE(arrow.coll) << "its first touch took its collider";
        EXPECT_EQ(!ball.distanceJoint, c.drops);
        // Live entries are counted instead of the list's size, as an entry may be an empty Ref. A
        // cut takes only one segment of the ten, leaving 9.
        int segments = 0;
        for (auto& s : ball.ropeSegments) segments += s ? 1 : 0;
        EXPECT_EQ(segments, c.drops ? 9 : 10);
        if (c.drops) {
            EXPECT_LT(ball.wreckingBall->transform().position().y, hung - 1) << "falling";
            level.Seconds(2);
            EXPECT_FALSE(ball.wreckingBall) << "removed below the level";
        } else {
            EXPECT_NEAR(ball.wreckingBall->transform().position().y, hung, 0.2f);
        }
    }
}

TEST_F(HazardsTest, ARopeSegmentWithNoWreckingBallAboveItIsNotCut)
{
    // A strip 0.1 wide from y = 2 to y = 4, in the way of the arrow at y = 2.2. It has the rope
    // segment's name but belongs to no wrecking ball.
    SceneObject& loose = w.Span(-0.05f, 2, 0.05f, 4, "RopeSegment");
    auto& body = loose.AddComponent<RigidBody>();
    // A kinematic body is not pulled down by gravity, so the strip stays in the arrow's path
    // although nothing holds it.
    body.bodyType = RigidBody::BodyType::Kinematic;
    auto& arrow = w.Make<QV::ArrowController>("Arrow", {-1.3f, 2.2f});
    arrow.cutRope = true;
    Ref<SceneObject> segment = &loose;
    w.Frames(30);
    // Shows that the arrow did reach the strip; without this check a miss would also leave the
    // segment alive.
    EXPECT_FALSE(arrow.coll);
    EXPECT_TRUE(segment);
}

TEST_F(HazardsTest, AWreckingBallsAnchorGoesWhenItsTimeRunsOutAndNeverWithoutOne)
{
    auto& timed = w.Make<QV::WreckingBallController>("HangingWreckingBall", {0, 6});
    auto& untimed = w.Make<QV::WreckingBallController>("HangingWreckingBall", {5, 6});
    timed.jointTTL = 0.5f;
    // A second Ref to the anchor, kept apart from the controller's own field, so the test can see
    // that the object itself is gone and not just that the field was cleared.
    Ref<SceneObject> timedAnchor = timed.anchorObject;
    // The checks at 0.45 s and 0.55 s bracket the limit of 0.5 s.
    w.Seconds(0.45f);
    EXPECT_TRUE(timedAnchor);
    w.Seconds(0.1f);
    EXPECT_FALSE(timedAnchor);
    EXPECT_FALSE(timed.anchorObject);
    w.Seconds(3);
    EXPECT_TRUE(untimed.anchorObject);
    // Still exactly -1 after more than 3.5 s, so a negative time is not counted down.
    EXPECT_FLOAT_EQ(untimed.jointTTL, -1);
}

TEST_F(HazardsTest, SpikesAndAWreckingBallGoTogetherWhenTheZoneFires)
{
    auto& ball = w.Make<QV::WreckingBallController>("WreckingBall", {0, 6});
    auto& spike = w.Make<QV::SpikesController>("FallingSpikes", {3, 4});
    auto& zone = w.Zone<QV::SpikesAndWreckingballTrap>({-3, 0}, {1, 1}, [&](QV::SpikesAndWreckingballTrap& z) {
        z.spikes = {&spike};
        z.wreckingBall = &ball.gameObject();
    });
    EXPECT_FALSE(ball.gameObject().activeSelf()) << "hidden until the trap fires";
    w.Frames(2);
    // Read before the zone fires, while the ball is still hidden, to give the height its swing is
    // measured from.
    const Vector3 held = ball.wreckingBall->transform().position();
    zone.Run();
    w.Seconds(0.5f);
    EXPECT_TRUE(ball.gameObject().activeSelf());
    EXPECT_LT(ball.wreckingBall->transform().position().y, held.y - 0.5f) << "swinging down";
    EXPECT_LT(spike.transform().position().y, 4) << "the spike drops";
}

TEST_F(HazardsTest, AHardWreckingBallHitKnocksTheBigBeetlesHelmetOffOnceAndAGentleOneDoesNothing)
{
    auto& big = w.Make<QV::BigGoombaController>("BigGoomba", {0, 0.55f});
    w.Span(-10, -1, 10, 0);
    // Stands 20 units away so that it does not touch the beetle; only its collider is borrowed for
    // the contacts below.
    auto& ball = w.Make<QV::WreckingBallController>("HangingWreckingBall", {20, 6});
    w.Frames(2);
    Collider* ballCollider = ball.wreckingBall->GetComponent<Collider>();
    auto* helmet = big.helmetCollider.get();
    auto* body = big.gameObject().GetComponent<BoxCollider>();
    ASSERT_TRUE(helmet && body && ballCollider);
    // The contacts are built by hand and passed straight to OnContactBegin, which gives exact
    // control over the speed and the collider struck; a simulated hit would not land precisely on
    // the limit.
    Collision hit;
    hit.collider = ballCollider;
    hit.otherCollider = helmet;
    hit.relativeVelocity = {4, 0};
    big.OnContactBegin(hit);
    EXPECT_EQ(big.state, QV::BigGoombaState::Normal) << "exactly 4 units/s is not enough";
    hit.otherCollider = body;
    // 6 units/s is above the limit, so the collider struck is the only reason left for nothing to
    // happen.
    hit.relativeVelocity = {6, 0};
    big.OnContactBegin(hit);
    EXPECT_EQ(big.state, QV::BigGoombaState::Normal) << "only a hit on the helmet counts";

    hit.otherCollider = helmet;
    // The length is sqrt(9 + 9), about 4.24, above 4 although neither component is; the speed must
    // be taken from the whole vector.
    hit.relativeVelocity = {3, 3};
    big.OnContactBegin(hit);
    EXPECT_EQ(big.state, QV::BigGoombaState::InShell);
    // The state has changed by the end of the call, but the removal of the helmet's collider is
    // checked only after a frame.
    w.Frames(1);
    EXPECT_FALSE(big.helmetCollider);
    EXPECT_FALSE(big.stopFromFallingOverCliff);
    EXPECT_EQ(big.gameObject().GetComponent<SpriteRenderer>()->sprite.name, "big_beetle_bare");
    EXPECT_NEAR(body->size.x, 1.2f, 1e-4f);
    EXPECT_NEAR(body->size.y, 0.7f, 1e-4f);
    // The lower edge lies at -0.2 - 0.35 = -0.55, so with its centre at y = 0.55 the smaller box
    // still rests on the ground's top at 0.
    EXPECT_NEAR(body->offset.y, -0.2f, 1e-5f);
    w.Seconds(1);
    EXPECT_LT(big.transform().position().x, -0.8f) << "it walks on";
}

TEST_F(HazardsTest, TheBombZoneShowsItsHiddenBombAndThrowsItUp)
{
    w.Span(-10, -1, 10, 0);
    SceneObject& bomb = w.Make("Bomb", {0, 0});
    auto& zone = w.Zone<QV::MakeBombJump>({-3, 0}, {1, 1}, [&](QV::MakeBombJump& z) {
        z.bomb = &bomb;
        z.velocity = {-1, 4};
    });
    EXPECT_FALSE(bomb.activeSelf()) << "hidden until the zone fires";
    w.Frames(2);
    zone.Run();
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        w.Frames(1);
        // The peak is kept frame by frame, since the bomb may already be on its way down when the
        // 30 frames end.
        highest = std::max(highest, bomb.transform().position().y);
    }
    EXPECT_TRUE(bomb.activeSelf());
    EXPECT_GT(highest, 1.5f) << "400 N for one physics step throws a 1 kg bomb up at 8 units/s";
    EXPECT_LT(bomb.transform().position().x, -0.3f) << "and to the left";
}

TEST_F(HazardsTest, TheBallEnablerKeepsItsPartsOutUntilTheCameraIsHalfAScreenAwayThenShowsThem)
{
    w.camera->halfHeight = 5;
    w.camera->aspect = 1.6f;
    SceneObject& obj = w.engine.CreateObject("Revealed");
    obj.transform().SetPosition({20, 0});
    SceneObject& part = w.engine.CreateObject("Part");
    part.transform().SetParent(&obj.transform(), false);
    auto& enabler = obj.AddComponent<QV::WreckballEnabler>();
    Ref<QV::WreckballEnabler> alive = &enabler;
    w.Frames(1);
    // halfHeight 5 times aspect 1.6 gives 8.
    EXPECT_FLOAT_EQ(enabler.viewportSize, 8) << "half the visible width";
    EXPECT_FALSE(part.activeInHierarchy()) << "its parts are out of the level";
    EXPECT_TRUE(obj.activeSelf()) << "while it keeps watching";
    w.camera->transform().SetPosition({11.9f, 0});
    w.Frames(2);
    EXPECT_TRUE(alive) << "8.1 units off: not yet";
    EXPECT_FALSE(part.activeInHierarchy());
    // 20 - 12.1 = 7.9 units, just inside the limit of 8, where 11.9 left the camera just outside
    // it.
    w.camera->transform().SetPosition({12.1f, 0});
    w.Frames(2);
    EXPECT_FALSE(alive) << "within half a screen: it removes itself";
    EXPECT_TRUE(part.activeInHierarchy());
}

TEST_F(HazardsTest, AnUnseenWreckingBallSwingsInOnlyOnceTheCameraComes)
{
    w.camera->halfHeight = 5;
    w.camera->aspect = 1.6f;
    auto& ball = w.Make<QV::WreckingBallController>("LurkingWreckingBall", {30, 8});
    w.Frames(30);
    ASSERT_TRUE(ball.wreckingBall);
    EXPECT_FALSE(ball.wreckingBall->activeInHierarchy());
    const Vector3 held = ball.wreckingBall->transform().position();
    // 30 - 23 = 7 units from the ball, inside the half width of 5 * 1.6 = 8.
    w.camera->transform().SetPosition({23, 5});
    w.Seconds(0.5f);
    ASSERT_TRUE(ball.wreckingBall);
    EXPECT_TRUE(ball.wreckingBall->activeInHierarchy());
    EXPECT_LT(ball.wreckingBall->transform().position().y, held.y - 0.5f) << "swinging down";
    EXPECT_LT(ball.wreckingBall->transform().position().x, held.x) << "in from the right";
}

TEST_F(HazardsTest, AGustArrowFliesOnItsRhythmAndIsGoneBetweenFlights)
{
    auto& gust = w.Make<QV::GustArrow>("GustArrow", {0, -1});
    gust.period = 1.5f;
    gust.delay = 0.5f;
    gust.flightTime = 1.0f;
    struct Case {
        float clock; // s since its first frame
        float into;  // s into a flight, negative between flights
    };
    // Flights start at 0.5 s, 2.0 s, 3.5 s and so on, and last 1 s. The end is exclusive: at 1.5 s
    // the flight is over. For 14.9 s, 14.9 - 0.5 = 14.4, less nine periods (13.5), leaves 0.9 s
    // into a flight.
    const Case cases[] = {
        {0, -1}, {0.49f, -1}, {0.5f, 0}, {1.2f, 0.7f}, {1.5f, -1}, {1.99f, -1}, {2.25f, 0.25f}, {14.9f, 0.9f},
    };
    for (const Case& c : cases) {
        const float into = gust.FlightAt(c.clock);
        // Between flights only the sign of the result matters, so its exact value is not compared.
        if (c.into < 0)
            EXPECT_LT(into, 0) << "at " << c.clock << " s";
        else
            EXPECT_NEAR(into, c.into, 1e-3f) << "at " << c.clock << " s";
    }
    gust.period = 0;
    EXPECT_LT(gust.FlightAt(3), 0) << "no period: it never flies";
}

TEST_F(HazardsTest, AGustArrowRisesFromItsStartAndHidesItsLookAndColliderBetweenFlights)
{
    auto& gust = w.Make<QV::GustArrow>("GustArrow", {0, -1});
    gust.velocity = {0, 6, 0};
    gust.period = 1;
    gust.flightTime = 0.5f;
    auto* look = gust.gameObject().GetComponent<SpriteRenderer>();
    auto* box = gust.gameObject().GetComponent<BoxCollider>();
    w.Seconds(0.25f);
    // The tolerance of 0.12 units is worth 0.02 s of flight at 6 units/s.
    EXPECT_NEAR(gust.transform().position().y, -1 + 6 * 0.25f, 0.12f);
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(box->enabled());
    // The clock is now at 0.75 s, in the pause between 0.5 s and 1 s; the next half second leads
    // to 1.25 s, a quarter second into the second flight.
    w.Seconds(0.5f);
    EXPECT_FALSE(gust.inFlight());
    EXPECT_FALSE(look->enabled());
    EXPECT_FALSE(box->enabled()) << "harmless while it waits";
    EXPECT_NEAR(gust.transform().position().y, -1, 1e-4f) << "back at its start";
    w.Seconds(0.5f);
    EXPECT_TRUE(gust.inFlight()) << "the next flight";
}

TEST_F(HazardsTest, AGustArrowKillsThePlayerItFliesIntoButNotOneThatWaitsBesideIt)
{
    struct Case {
        float playerX; // units from the arrow's path
        bool dies;
    };
    for (const Case c : {Case{0, true}, Case{1.0f, false}}) {
        LevelTestWorld world;
        world.Span(-10, -1, 10, 0);
        QV::Player& player = world.MakePlayer({c.playerX, 0});
        // Starts under the ground and must pass through it: at 8 units/s it is level with the
        // ground's top after 0.25 s and the player is in its path from there.
        auto& gust = world.Make<QV::GustArrow>("GustArrow", {0, -2});
        gust.velocity = {0, 8, 0};
        gust.period = 1.5f;
        gust.flightTime = 1.2f;
        world.Seconds(1.2f);
        EXPECT_EQ(player.isDead, c.dies) << "player " << c.playerX << " units from the path";
    }
}

TEST_F(HazardsTest, ASawBladeTurnsOnItsAxleAndKillsThePlayerWhoRunsIntoIt)
{
    w.Span(-10, -1, 10, 0);
    QV::Player& player = w.MakePlayer({-1.5f, 0});
    SceneObject& saw = w.Make("SawBlade", {0, 0});
    w.Frames(2);
    // Read before the key is pressed, so the turn is measured over the player's run to the blade;
    // clockwise means the angle gets smaller.
    const float before = saw.transform().rotation();
    w.Press(Key::Right);
    for (int i = 0; i < 90 && !player.isDead; ++i) w.Frames(1);
    EXPECT_TRUE(player.isDead);
    EXPECT_LT(saw.transform().rotation(), before - 10) << "clockwise";
}
