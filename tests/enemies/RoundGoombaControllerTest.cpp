/*
 * Runs walkers made from the RoundGoomba template through their life in a simulated level: waking,
 * walking and turning, meeting the player, the super form, and leaving a box. A test places the
 * walker, and where needed a player, walls or boxes, then steps the world by frames or seconds and
 * reads back position, direction and flags. A walker that is not active stands still until the
 * player's distance, its leader or its trigger zone wakes it. Things that may be destroyed on the
 * way are held by Ref, which turns false when they are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/RoundGoombaController.hpp"
#include "motion/Controller2D.hpp"
#include "objects/BlockController.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LevelTestWorld.hpp"
#include "triggers/Activateable.hpp"
#include "triggers/TriggerController.hpp"

using QV::RoundGoombaController;

namespace {

constexpr float kScreenWidth = 18; // units: the test camera's visible width

// Ground with its top at y 0 from x -20 to 60, walkers from the game's template.
class RoundGoombaTest : public ::testing::Test {
protected:
    RoundGoombaTest() { w.Span(-20, -1, 60, 0); }
    // Walkers are awake by default, so tests about walking need no player; the waking tests pass
    // false.
    RoundGoombaController& Walker(Vector2 feet, bool active = true)
    {
        auto& g = w.Make<RoundGoombaController>("RoundGoomba", feet);
        g.active = active;
        return g;
    }
    static float X(const Component& c) { return c.transform().position().x; }
    static float Y(const Component& c) { return c.transform().position().y; }

    LevelTestWorld w;
};

} // namespace

TEST_F(RoundGoombaTest, AWalkerWakesWhenThePlayerIsExactlyAScreenWidthAwayAndNotFarther)
{
    QV::Player& player = w.MakePlayer({0, 0});
    // A disabled player runs no movement of its own, so the distances set up below stay exact.
    player.SetEnabled(false); // stands still
    struct Case {
        float distance;
        bool wakes;
    };
    // The limit is inclusive and the same on both sides: 18 and -18 wake the walker, 18.05 does
    // not.
    const std::vector<Case> cases = {{kScreenWidth, true}, {-kScreenWidth, true}, {kScreenWidth + 0.05f, false}};
    std::vector<RoundGoombaController*> walkers;
    for (const Case& c : cases) walkers.push_back(&Walker({c.distance, 0}, false));
    w.Frames(2);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FLOAT_EQ(walkers[i]->screenWidth, kScreenWidth);
        EXPECT_EQ(walkers[i]->active, cases[i].wakes) << "at " << cases[i].distance;
    }
    w.Seconds(1);
    // At 1 unit/s a second's walk covers about one unit, so 0.9 leaves a little room for the
    // frames it takes to wake.
    EXPECT_LT(X(*walkers[0]), kScreenWidth - 0.9f) << "walks left once awake";
    EXPECT_FLOAT_EQ(X(*walkers[2]), kScreenWidth + 0.05f) << "waits motionless";
}

TEST_F(RoundGoombaTest, AWakingWalkerSetsItsBuddiesGoingAndSkipsOnesThatAreGone)
{
    w.MakePlayer({0, 0}).SetEnabled(false);
    RoundGoombaController& leader = Walker({5, 0}, false);
    // At 40 units the buddy is well beyond the 18 that would wake it by itself, so being awake
    // proves its leader did it.
    RoundGoombaController& buddy = Walker({40, 0}, false);
    SceneObject& gone = w.Make("RoundGoomba", {45, 0});
    leader.buddies = {&buddy.gameObject(), &gone};
    // Destroyed after it was listed but before the leader wakes, so the leader finds an entry
    // whose object is gone and has to pass over it.
    w.engine.Destroy(gone);
    w.Frames(2);
    EXPECT_TRUE(leader.active);
    EXPECT_TRUE(buddy.active) << "far away, but woken with its leader";
}

TEST_F(RoundGoombaTest, AWalkerWithATriggerIdWaitsForItsZoneHoweverCloseThePlayerIs)
{
    w.MakePlayer({0, 0}).SetEnabled(false);
    RoundGoombaController& g = Walker({3, 0}, false);
    // With a trigger id set, distance no longer counts: the player is 3 units away, far inside the
    // 18, and the walker still sleeps.
    g.activateTrigger = "wake";
    w.engine.BeginConstruction();
    SceneObject& zoneObj = w.engine.CreateObject("Zone");
    auto& idZone = zoneObj.AddComponent<QV::TriggerController>();
    idZone.idString = "wake";
    auto& activator = zoneObj.AddComponent<QV::Activateable>();
    // Collision type None leaves the Pull() below as what fires the activator, so the wait before
    // it is a real test.
    activator.collisionType = ::CollisionType::None;
    activator.activateables = {&g.gameObject()};
    w.engine.EndConstruction(true);
    // Called after the zone exists: it enters the walker in the entities of the zone whose
    // idString equals activateTrigger, and enters it once.
    g.ArmTriggers();
    ASSERT_EQ(idZone.entities->size(), 1u);
    EXPECT_EQ((*idZone.entities)[0].get(), &g.gameObject());

    w.Seconds(1);
    EXPECT_FALSE(g.active);
    EXPECT_FLOAT_EQ(X(g), 3);
    activator.Pull();
    w.Frames(1);
    EXPECT_TRUE(g.active);
}

TEST_F(RoundGoombaTest, AWalkerTurnsAtAWallAndFacesItsNewWay)
{
    w.Span(1, 0, 2, 3); // a wall whose right face is at x 2
    RoundGoombaController& g = Walker({3.5f, 0});
    w.Seconds(2);
    EXPECT_EQ(g.direction, 1);
    EXPECT_LT(g.transform().localScale().x, 0) << "mirrored: the right-walking look";
    // The position at the two-second sample, shortly after the turn, not the turning point itself.
    // The next second's walk is measured from here.
    const float turnedAt = X(g);
    w.Seconds(1);
    EXPECT_NEAR(X(g) - turnedAt, 1, 0.05f) << "walks right at its speed";
    // The position is the walker's centre, so it must stay clear of the wall's face at x 2 by part
    // of its width.
    EXPECT_GT(turnedAt, 2.2f);
}

TEST_F(RoundGoombaTest, AWalkerWalksOffALedgeFallsAndWalksOnBelow)
{
    w.Span(2, 0, 8, 2); // a ledge with its top at y 2 and its left edge at x 2
    RoundGoombaController& g = Walker({3, 2});
    // At 1 unit/s it leaves the ledge at x 2 after about a second and, still moving left, is near
    // x 0 after three.
    w.Seconds(3);
    EXPECT_NEAR(Y(g), 0, 0.01f) << "landed on the ground below";
    EXPECT_EQ(g.direction, -1) << "the ledge's edge did not turn it";
    EXPECT_LT(X(g), 0.5f);
}

TEST_F(RoundGoombaTest, AWalkerWhoseDirectionIsZeroWalksLeftOnceItLands)
{
    RoundGoombaController& g = Walker({4, 1});
    // Zero means no direction chosen yet. The walker starts one unit up, so the choice of left is
    // made on landing.
    g.direction = 0;
    w.Seconds(1);
    EXPECT_EQ(g.direction, -1);
    EXPECT_LT(X(g), 4);
}

TEST_F(RoundGoombaTest, TwoWalkersMeetingPassThroughEachOther)
{
    RoundGoombaController& a = Walker({3, 0});
    RoundGoombaController& b = Walker({1, 0});
    b.direction = 1;
    // They meet near x 2 after one second; two seconds later a is near 0 and b near 4, both still
    // on their first course.
    w.Seconds(3);
    EXPECT_EQ(a.direction, -1);
    EXPECT_EQ(b.direction, 1);
    EXPECT_LT(X(a), X(b));
}

// Stomp or kill, by where the player meets the walker.
TEST_F(RoundGoombaTest, LandingOnTopStompsItAndAnyOtherTouchKillsThePlayer)
{
    struct Case {
        const char* what;
        Vector2 playerFeet;
        Key key;      // held from the start
        bool jump;    // jump at the start
        bool stomps;
    };
    // Key::Shoot stands for no key here: the loop below does not press it.
    const std::vector<Case> cases = {
        {"falling onto its top", {5, 2}, Key::Shoot, false, true},
        {"running into its side", {3.5f, 0}, Key::Right, false, false},
        {"jumping into it from below", {5, 0}, Key::Shoot, true, false},
    };
    for (const Case& c : cases) {
        LevelTestWorld level;
        level.Span(-20, -1, 60, 0);
        // The player starts under the shelf, passes up through it and meets the walker's
        // underside, with the walker's feet at y 1.4.
        if (c.jump) level.Span(3, 0.7f, 7, 1.4f, "Platform"); // a one-way shelf the walker stands on
        const float walkerY = c.jump ? 1.4f : 0;
        auto& g = level.Make<RoundGoombaController>("RoundGoomba", {5, walkerY});
        g.speed = 0; // holds still, so only the player's approach counts
        Ref<SceneObject> walker = &g.gameObject();
        QV::Player& player = level.MakePlayer(c.playerFeet);
        level.Frames(1);
        if (c.key != Key::Shoot) level.Press(c.key);
        if (c.jump) level.Press(Key::Up);
        float bounce = 0;
        // Stops at the first outcome, or after 90 frames. The Ref is tested before g.flattened, so
        // g is not read once its object has been destroyed.
        for (int i = 0; i < 90 && !player.isDead && walker && !g.flattened; ++i) {
            level.Frames(1);
            // Overwritten each frame, so after the loop it holds the player's speed from the very
            // frame of the stomp, before gravity wears it down.
            bounce = player.velocity.y;
        }
        EXPECT_EQ(!player.isDead, c.stomps) << c.what;
        EXPECT_EQ(g.flattened, c.stomps) << c.what;
        if (!c.stomps) continue;
        EXPECT_NEAR(bounce, RoundGoombaController::kStompBounce, 1.f) << "the player bounces off";
        EXPECT_EQ(g.gameObject().GetComponent<SpriteRenderer>()->sprite.name, "walker_flat");
        level.Seconds(0.5f);
        EXPECT_FALSE(walker) << "removed after showing its flattened look";
    }
}

TEST_F(RoundGoombaTest, AWalkerWalkingIntoAStandingPlayerFromBehindKillsIt)
{
    // The player faces right, so only the walker's own rays meet the two.
    QV::Player& player = w.MakePlayer({4, 0});
    Walker({2, 0}).direction = 1;
    w.Seconds(2);
    EXPECT_TRUE(player.isDead);
    EXPECT_GE(w.log.Count(Log::Level::Info, "Enemy runs into player"), 1);
}

TEST_F(RoundGoombaTest, TheSuperFormCrushesWhatItOverlapsThenFallsThroughTheFloorAndIsGone)
{
    // The super form's box is 1.2 wide, from x 4.4 to 5.6 around the walker, which just takes in
    // the centres of the block and the player. Being disabled stops the player moving but does not
    // keep it from being killed.
    QV::Player& player = w.MakePlayer({5.6f, 0});
    player.SetEnabled(false);
    Ref<SceneObject> block = &w.Make("Block", {4.4f, 0.3f});
    Ref<SceneObject> spiked = &w.Make("SpikedBlock", {5, 0.9f});
    RoundGoombaController& g = Walker({5, 0});
    Ref<SceneObject> walker = &g.gameObject();
    w.Frames(1);
    g.GoSuper();
    w.Frames(1);
    EXPECT_EQ(g.gameObject().GetComponent<BoxCollider>()->size, Vector2(1.2f, 1.2f));
    EXPECT_EQ(g.controller->verticalRayCount, 8);
    EXPECT_FALSE(block) << "a plain block breaks";
    EXPECT_TRUE(spiked) << "a spiked block cannot be smashed";
    EXPECT_TRUE(player.isDead);
    g.GoSuper(); // once only
    w.Seconds(2);
    EXPECT_FALSE(walker) << "fell through the ground and went below the level";
}

TEST_F(RoundGoombaTest, ASpawnRisesOutOfTheBoxThenWalksRightAndABombJumpPassesItsBoxThenWalksLeft)
{
    SceneObject& box = w.Span(4.7f, 1, 5.3f, 2, "Box");
    box.GetComponent<BoxCollider>()->SetSize({0.6f, 1});
    // As a box does: made inside it and sent out before its first frame.
    RoundGoombaController& g = Walker({5, 1.5f});
    g.gameObject().GetComponent<BoxCollider>()->SetSize({0.5f, 1});
    // The rise lasts 1.1 s, which places the checks below: at 1 s it is still rising, at 1.2 s it
    // is done.
    EXPECT_FLOAT_EQ(g.SpawnTime(1), 1.1f);
    g.SpawnOutOfBox(box);
    EXPECT_EQ(g.gameObject().GetComponent<SpriteRenderer>()->sortingLayer, "Entities");
    w.Seconds(1);
    // Starting at 1.5 and rising one unit in the second gives 2.5. Direction stays 0 on the way,
    // so it does not walk inside the box.
    EXPECT_NEAR(Y(g), 2.5f, 0.05f) << "rises at spawnSpeed whatever its gravity";
    EXPECT_EQ(g.direction, 0);
    w.Seconds(0.2f);
    EXPECT_EQ(g.direction, 1);
    EXPECT_EQ(g.gameObject().GetComponent<SpriteRenderer>()->sortingLayer, "Enemies");

    SceneObject& box2 = w.Span(9.7f, 0.6f, 10.3f, 1.2f, "Box");
    // It starts at y 0.9, inside a box that spans 0.6 to 1.2, so it can get above 1.2 just by
    // passing through the box's top.
    RoundGoombaController& bomb = Walker({10, 0.9f});
    bomb.BombJumpOutOfBox(box2);
    w.Seconds(0.5f);
    EXPECT_GT(Y(bomb), 1.2f) << "passed up through its own box";
    w.Seconds(2.5f);
    EXPECT_EQ(bomb.direction, -1);
    // By the time it walks, the walker has let go of the box it was allowed to pass.
    EXPECT_EQ(bomb.bombJumpBoxCollider.get(), nullptr);
}
