/*
 * Drives bows, flying arrows, the zone that arrows set off and the arrow pick-ups in a small
 * LevelTestWorld, building the objects in code. The fixture gives each test a strip of ground and
 * a player at the origin; the test adds its own objects, then moves time on by frames or seconds.
 * Results are read from component fields, positions and the captured log. Some tests call
 * DoShootArrow or Pull directly, while others hold keys down and let input and collisions do the
 * work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "objects/CollectibleArrowController.hpp"
#include "objects/DecorationController.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/LevelTestWorld.hpp"
#include "traps/ArrowController.hpp"
#include "traps/ArrowTriggerZone.hpp"
#include "traps/MakeArrowJump.hpp"
#include "traps/PianoController.hpp"
#include "traps/ShootArrow.hpp"
#include "traps/ShootArrow2.hpp"

using QV::ArrowController;
using QV::CollectibleArrowController;

namespace {

class ArrowsTest : public ::testing::Test {
protected:
    // Ground with its top at y 0 and the player standing still on it.
    ArrowsTest()
    {
        w.Span(-20, -1, 60, 0);
        player = &w.MakePlayer({0, 0});
    }
    // Searches the engine anew on each call, so an arrow shot since the last call is picked up
    // without any bookkeeping in the test.
    std::vector<ArrowController*> Arrows() const { return w.engine.FindObjectsOfType<ArrowController>(); }
    LevelTestWorld w;
    QV::Player* player = nullptr;
};

} // namespace

TEST_F(ArrowsTest, EachBowSpendsOneArrowAShotAndDoesNothingWithoutOne)
{
    SceneObject& bowObj = w.engine.CreateObject("Bow");
    auto& bow = bowObj.AddComponent<QV::ShootArrow>();
    bow.arrowNumber = 3;
    auto& cuttingBow = w.engine.CreateObject("Bow2").AddComponent<QV::ShootArrow2>();
    // Two bows start here but the log must hold a single "Alive!", so only one of the two kinds
    // writes it.
    w.Frames(1);
    EXPECT_EQ(w.log.CountExactly("Alive!"), 1);
    player->SetArrows(1);

    bow.DoShootArrow();
    EXPECT_EQ(player->arrows(), 0);
    EXPECT_EQ(w.log.CountExactly("Arrow 3"), 1);
    // The first shot spent the only arrow, so neither this call nor the cutting bow's may add an
    // arrow or a log line.
    bow.DoShootArrow();
    cuttingBow.DoShootArrow();
    w.Frames(1);
    ASSERT_EQ(Arrows().size(), 1u) << "no arrow without arrows";
    EXPECT_EQ(w.log.CountExactly("Arrow 3"), 1) << "and no log line";
    EXPECT_FALSE(Arrows()[0]->cutRope);
    EXPECT_NEAR(Arrows()[0]->transform().position().x, 0.3f, 1e-4f) << "just ahead of the player";

    // Two arrows for two bows: one is fired by message name, the other by a direct call, which
    // brings the total to 1 + 2 = 3 arrows.
    player->SetArrows(2);
    EXPECT_TRUE(bowObj.GetComponent<QV::ShootArrow>()->OnUIMessage("DoShootArrow", "")) << "the HUD's button";
    cuttingBow.DoShootArrow();
    w.Frames(1);
    EXPECT_EQ(player->arrows(), 0);
    int cutting = 0;
    // cutRope is a bool, so the sum counts the arrows that have it set.
    for (ArrowController* a : Arrows()) cutting += a->cutRope;
    EXPECT_EQ(Arrows().size(), 3u);
    EXPECT_EQ(cutting, 1) << "only the rope-cutting bow's arrow";
}

TEST_F(ArrowsTest, TheShootKeyLoosesAnArrowUpAndToTheRightWhicheverWayThePlayerFaces)
{
    w.engine.CreateObject("Bow").AddComponent<QV::ShootArrow2>();
    player->SetArrows(1);
    // Ten frames of Left turn the player round first; a shot that followed the facing would have a
    // negative x speed and fail below.
    w.Press(Key::Left);
    w.Frames(10); // facing left now
    w.Release(Key::Left);
    w.Press(Key::Shoot);
    w.Frames(2);
    ASSERT_EQ(Arrows().size(), 1u);
    ArrowController& arrow = *Arrows()[0];
    EXPECT_EQ(arrow.CollisionType(), ::CollisionType::Arrow);
    // atan(18 / 22) is 39.29 degrees; the zero vector has no direction and must give 0.
    EXPECT_NEAR(ArrowController::AngleFromX({22, 18}), 39.29f, 0.01f);
    EXPECT_NEAR(ArrowController::AngleFromX({0, 0}), 0, 0);
    const Vector2 v = arrow.body->velocity();
    EXPECT_GT(v.x, 21);
    EXPECT_GT(v.y, 16);
    // The angle is worked out from the velocity of this moment, so the arrow has to point along
    // its flight, not merely keep some launch angle.
    EXPECT_NEAR(arrow.transform().rotation(), std::atan2(v.y, v.x) * 180 / 3.14159265f, 0.5f);
    EXPECT_TRUE(arrow.coll) << "it did not count the archer as its first touch";
}

TEST_F(ArrowsTest, AnArrowThatHitsAWallLosesItsColliderAndFallsThroughTheLevel)
{
    w.Span(2, 0, 3, 10); // a wall right ahead
    auto& arrow = w.Make<ArrowController>("Arrow", {1, 0.5f});
    w.Frames(20);
    EXPECT_FALSE(arrow.coll);
    w.Seconds(3);
    // The ground slab reaches from y -1 up to 0, so a position under -1 means the arrow passed
    // right through it and did not come to rest inside.
    EXPECT_LT(arrow.transform().position().y, -1) << "through the ground";
}

TEST_F(ArrowsTest, TheArrowZonePlaysAJokeForEachOfTheFirstFourArrowsAndThenLetsArrowsCutRopes)
{
    SceneObject& treeObj = w.engine.CreateObject("Tree");
    SceneObject& whole = w.engine.CreateObject("Whole");
    SceneObject& stump = w.engine.CreateObject("Stump");
    stump.SetActive(false);
    auto& tree = treeObj.AddComponent<QV::DecorationController>();
    tree.decoration = &whole;
    tree.tree_base = &stump;
    // A Ref reads as empty once its object is destroyed, so the tree can still be asked about
    // after it is gone.
    Ref<SceneObject> wholeTree = &whole;
    // Order matters: entry 0 is the duck for arrow 2, entries 1 to 6 are the ducks for arrow 3,
    // and entry 7 is the piano for arrow 4.
    std::vector<Ref<SceneObject>> entities;
    for (int i = 0; i < 7; ++i) entities.emplace_back(&w.Make("Duck", {float(i), 0}));
    auto& piano = w.Make<QV::PianoController>("Piano", {10, 10});
    entities.emplace_back(&piano.gameObject());
    auto& zone = w.Zone<QV::ArrowTriggerZone>({0, 5}, {1, 1}, [&](QV::ArrowTriggerZone& z) {
        z.collisionType = ::CollisionType::Arrow;
        z.treeToCut = &treeObj;
        z.entities = entities;
    });
    for (auto& e : entities) ASSERT_FALSE(e->activeSelf()) << "hidden from the start";
    // Each arrow is made high above the zone and handed over through collidingEntity, so the test
    // decides when the zone fires and needs no real hit.
    auto shoot = [&]() -> ArrowController& {
        auto& arrow = w.Make<ArrowController>("Arrow", {0, 30});
        zone.collidingEntity = &arrow.gameObject();
        zone.Pull();
        return arrow;
    };
    auto ducksShown = [&] {
        int n = 0;
        // Adds up the ducks at 0 to 6 and leaves out the piano at 7.
        for (int i = 0; i < 7; ++i) n += entities[size_t(i)]->activeSelf();
        return n;
    };

    shoot();
    w.Seconds(0.95f);
    EXPECT_TRUE(wholeTree) << "the tree waits a second";
    w.Seconds(0.1f);
    EXPECT_FALSE(wholeTree);
    EXPECT_TRUE(stump.activeSelf()) << "arrow 1 cut the tree";

    shoot();
    w.Seconds(1.05f);
    EXPECT_TRUE(entities[0]->activeSelf());
    EXPECT_EQ(ducksShown(), 1) << "arrow 2 dropped one duck";

    shoot();
    // The two checks close in on the last drop: at 2.15 s there is arrow 2's duck plus five, at
    // 2.25 s there are 1 + 6 = 7.
    w.Seconds(2.15f);
    EXPECT_EQ(ducksShown(), 6) << "the last of six is still to come at 2.2 s";
    w.Seconds(0.1f);
    EXPECT_EQ(ducksShown(), 7) << "arrow 3 dropped six ducks";

    shoot();
    // The piano has to appear between 0.35 s and 0.45 s after the shot.
    w.Seconds(0.35f);
    EXPECT_FALSE(piano.gameObject().activeSelf());
    w.Seconds(0.1f);
    EXPECT_TRUE(piano.gameObject().activeSelf()) << "arrow 4 dropped the piano";

    ArrowController& fifth = shoot();
    ArrowController& sixth = shoot();
    EXPECT_TRUE(fifth.cutRope) << "arrow 5 may cut ropes";
    EXPECT_TRUE(sixth.cutRope);
    EXPECT_EQ(zone.arrowIndex, 6);
    SceneObject& other = w.engine.CreateObject("NotAnArrow");
    // The index still goes from 6 to 7, so the zone counts pulls and not arrows.
    zone.collidingEntity = &other;
    zone.Pull(); // nothing to arm; nothing else happens
    EXPECT_EQ(zone.arrowIndex, 7);
}

TEST_F(ArrowsTest, APickUpGivesItsArrowsAndAStillOneNeverMoves)
{
    auto& still = w.Make<CollectibleArrowController>("CollectibleArrow", {5, 0});
    still.amount = 3;
    w.Frames(1);
    // The type is left at its default here; half a second at speed 4 would shift the pick-up by 2
    // units if the velocity were used.
    still.velocity = {4, 4};
    w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(still.transform().position().x, 5);
    EXPECT_FLOAT_EQ(still.transform().position().y, 0);
    Ref<CollectibleArrowController> lying = &still;
    w.Press(Key::Right);
    // Walks for at most 120 frames, which is 2 s, and stops as soon as the pick-up is destroyed
    // and its Ref empties.
    for (int i = 0; i < 120 && lying; ++i) w.Frames(1);
    EXPECT_FALSE(lying) << "taken";
    EXPECT_EQ(player->arrows(), 3);
}

TEST_F(ArrowsTest, ASlidingPickUpStopsAtAWallAndSetsOffIntoItAgainAndAZoneThrowsItUpOnce)
{
    w.Span(4, 0, 5, 2); // a wall
    auto& slider = w.Make<CollectibleArrowController>("CollectibleArrow", {2, 0});
    slider.type = QV::ArrowType::Dynamic;
    w.Seconds(0.25f);
    EXPECT_NEAR(slider.velocity.x, 2.5f, 0.2f) << "half speed a quarter second after starting";
    w.Seconds(1);
    // 0.275 leads from the pick-up's position to its front edge, which should meet the wall's face
    // at x 4.
    EXPECT_NEAR(slider.transform().position().x + 0.275f, 4, 0.06f) << "against the wall";
    EXPECT_LT(slider.speedLerp, 0.1f) << "every frame against it starts it again";

    auto& upper = w.Make<CollectibleArrowController>("CollectibleArrow", {-10, 0});
    upper.type = QV::ArrowType::Dynamic;
    auto& jump = w.Zone<QV::MakeArrowJump>({-8, 0.3f}, {0.3f, 0.6f},
                                           [](QV::MakeArrowJump& z) { z.collisionType = ::CollisionType::Arrow; });
    // The object is kept by reference because the zone's component is removed during the run,
    // after which jump must not be used.
    SceneObject& zoneObj = jump.gameObject();
    float highest = 0;
    for (int i = 0; i < 90; ++i) {
        w.Frames(1);
        // The peak is recorded frame by frame, since the pick-up may be back down by the end of
        // the 90 frames.
        highest = std::max(highest, upper.transform().position().y);
    }
    EXPECT_GT(highest, 1.5f) << "thrown up";
    EXPECT_EQ(zoneObj.GetComponent<QV::MakeArrowJump>(), nullptr) << "only once: the zone's script is gone";
    EXPECT_NE(zoneObj.GetComponent<BoxCollider>(), nullptr) << "its collider stays";
}

TEST_F(ArrowsTest, ABowLyingAtTheEndIsTakenOnTouchAsAFakeFinish)
{
    SceneObject& bow = w.Make("Bow", {1.5f, 0.3f});
    Ref<SceneObject> lying = &bow;
    w.Press(Key::Right);
    for (int i = 0; i < 90 && lying; ++i) w.Frames(1);
    EXPECT_FALSE(lying);
    EXPECT_EQ(w.log.CountExactly("FakeFinishGame"), 1);
    // Right is still held, so the player walks on past x 1.5, where the bow lay.
    w.Frames(30);
    EXPECT_GT(player->transform().position().x, 2) << "it did not stop the player";
    EXPECT_FALSE(player->isDead);
}
