/*
 * Checks the zones that drop bricks, collapse bridges, pull blocks apart or take the player's
 * collisions away. Each test builds its targets, makes a zone with the Zone helper, which fills
 * the zone's fields while it is being constructed, and then calls Pull instead of walking a player
 * into it. After that it runs the world on and checks what dropped, when it did and, for several
 * zones, whether the zone removed itself. Refs are used for targets that may be destroyed on the
 * way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "motion/Controller2D.hpp"
#include "objects/BrickController.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/LevelTestWorld.hpp"
#include "triggers/TriggerController.hpp"
#include "traps/BridgeController.hpp"
#include "traps/DestroyBridge.hpp"
#include "traps/DisableCollisions.hpp"
#include "traps/FallingBricks2.hpp"
#include "traps/MakeBricksFall.hpp"
#include "traps/MakeBricksFall2.hpp"
#include "traps/PullApartObjects.hpp"
#include "traps/ShakeAndBreak.hpp"

using QV::BrickController;

namespace {

// Ground along y = 0 from x -10 to 40, the debris pool, bricks from the game's
// template hanging high up, and zones that code pulls.
class FallingTrapsTest : public ::testing::Test {
protected:
    FallingTrapsTest()
    {
        w.Span(-10, -1, 40, 0);
        w.Make("LevelDebris", {0, 0});
    }
    BrickController& Brick(Vector2 at)
    {
        // Bricks are turned into dynamicBrick here, before any frame has run, whatever type the
        // template gives them.
        auto& b = w.Make<BrickController>("Brick", at);
        b.type = QV::BrickType::dynamicBrick;
        return b;
    }
    // The bricks hang side by side from x 20 on, away from the spots where the tests place players
    // and origins, so a brick that a zone moves is easy to tell from one it left alone.
    std::vector<Ref<BrickController>> Bricks(int n, float y = 8)
    {
        std::vector<Ref<BrickController>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(&Brick({20.f + static_cast<float>(i), y}));
        return out;
    }
    template <class T>
    T& Zone(const std::function<void(T&)>& setup = {})
    {
        // setup runs before EndConstruction, so a zone has its targets by the time its
        // construction ends. The rockets of FallingBricks2, for one, are already hidden when this
        // helper returns.
        w.engine.BeginConstruction();
        SceneObject& obj = w.engine.CreateObject("Zone");
        auto& box = obj.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {1, 1};
        T& zone = obj.AddComponent<T>();
        if (setup) setup(zone);
        w.engine.EndConstruction(true);
        return zone;
    }
    // A destroyed brick also gives false, so a false result alone does not prove that the brick is
    // still hanging.
    static bool Dropping(const Ref<BrickController>& b) { return b && b->isFalling; }
    // Looks for the name that the Zone helper gives to its objects, so it answers for one zone
    // only while no other is in the world.
    bool ZoneGone() const { return w.CountAll("Zone") == 0; }

    LevelTestWorld w;
};

TEST_F(FallingTrapsTest, AimedBrickFallsWhereThePlayerStandsUpToItsRightmostPoint)
{
    // In the third case the player stands at 9, beyond the maximum of 6, so the aimed brick must
    // come down at 6.
    struct Case {
        float playerX;
        bool throughField; // else the target is whoever walked in
        float expectedX;
    } cases[] = {{3, true, 3}, {3, false, 3}, {9, true, 6}};
    for (const Case& c : cases) {
        QV::Player& player = w.MakePlayer({c.playerX, 0});
        SceneObject& origin = w.engine.CreateObject("Origin");
        origin.transform().SetPosition({12, 9});
        SceneObject& maxX = w.engine.CreateObject("Max");
        maxX.transform().SetPosition({6, 9});
        auto bricks = Bricks(3);
        auto& zone = Zone<QV::FallingBricks2>([&](QV::FallingBricks2& z) {
            z.bricks = bricks;
            z.killBrickIndex = 1;
            z.origin = &origin;
            z.maxOriginKillBrick = &maxX;
            if (c.throughField) z.player = &player;
        });
        // In the second case the zone's player field stays unset, and this entity is the only
        // target it has.
        zone.collidingEntity = &player.gameObject();
        zone.Pull();
        EXPECT_FLOAT_EQ(bricks[0]->transform().position().x, 12) << "brick 0 at the origin";
        // Brick 0 goes at the pull and brick 1 a second later, so 1.01 s is just after the aimed
        // brick's turn and well before brick 2's.
        w.Seconds(1.01f);
        EXPECT_FLOAT_EQ(bricks[1]->transform().position().x, c.expectedX) << "player at " << c.playerX;
        // The bricks were hung at y 8 and the origin is at 9; being above 8.5 shows the brick was
        // lifted to the origin before it dropped.
        EXPECT_GT(bricks[1]->transform().position().y, 8.5f) << "dropped from the origin's height";
        EXPECT_FALSE(Dropping(bricks[2])) << "the next one waits its turn";
        w.engine.Destroy(player.gameObject());
        // Leaves time for brick 2 to take its turn before the next case builds its own set.
        w.Seconds(3);
    }
}

TEST_F(FallingTrapsTest, WithFewerBricksThanTheAimedIndexAllFallAtTheOriginAndTheZoneGoesAfterTheLastPause)
{
    QV::Player& player = w.MakePlayer({3, 0});
    SceneObject& origin = w.engine.CreateObject("Origin");
    origin.transform().SetPosition({12, 9});
    auto bricks = Bricks(7);
    std::vector<Ref<SceneObject>> rockets;
    for (int i = 0; i < 3; ++i) rockets.emplace_back(&w.engine.CreateObject("Rocket"));
    auto& zone = Zone<QV::FallingBricks2>([&](QV::FallingBricks2& z) {
        z.bricks = bricks;
        z.rockets = rockets;
        // Seven bricks have the indices 0 to 6, so index 7 is not reached and no brick is aimed at
        // the player.
        z.killBrickIndex = 7;
        z.origin = &origin;
        z.player = &player;
    });
    EXPECT_FALSE(rockets[0]->activeSelf()) << "rockets wait out of sight";
    zone.Pull();
    for (auto& b : bricks) {
        // Each brick is checked before its second is run, so brick i has to be dropping i seconds
        // after the pull.
        ASSERT_TRUE(Dropping(b));
        EXPECT_FLOAT_EQ(b->transform().position().x, 12);
        w.Seconds(1);
    }
    EXPECT_TRUE(rockets[0]->activeSelf());
    // This makes 7.75 s, short of the 8.2 s total; the 0.5 s further down takes it to 8.25 s, just
    // past it.
    w.Seconds(0.75f);
    EXPECT_FALSE(ZoneGone()) << "7 x 1 s + 3 x 0.4 s = 8.2 s";
    w.Seconds(0.5f);
    EXPECT_TRUE(ZoneGone());
    EXPECT_TRUE(rockets[2]->activeSelf());
}

TEST_F(FallingTrapsTest, TwoWavesOneFiringEachAndAnInactiveCheckHoldsBoth)
{
    auto first = Bricks(2);
    auto second = Bricks(2, 10);
    SceneObject& check = w.engine.CreateObject("Check");
    check.SetActive(false);
    auto& zone = Zone<QV::MakeBricksFall2>([&](QV::MakeBricksFall2& z) {
        z.wave1 = first;
        z.wave2 = second;
        z.check = &check;
    });
    zone.Pull();
    // The blocked pull must not use up a wave: wave stays at 1, and the next pull still drops the
    // first one.
    EXPECT_EQ(zone.wave, 1);
    EXPECT_FALSE(Dropping(first[0]));

    check.SetActive(true);
    zone.Pull();
    EXPECT_TRUE(Dropping(first[0]) && Dropping(first[1]));
    EXPECT_FALSE(Dropping(second[0]));
    zone.Pull();
    EXPECT_TRUE(Dropping(second[0]) && Dropping(second[1]));
    // The zone's removal is checked after a frame has run, not straight after the pull that ends
    // its work.
    w.Frames(1);
    EXPECT_TRUE(ZoneGone());
}

TEST_F(FallingTrapsTest, MakeBricksFallWaitsUntilItsCheckObjectIsGone)
{
    auto bricks = Bricks(2);
    SceneObject& guard = w.engine.CreateObject("Guard");
    auto& zone = Zone<QV::MakeBricksFall>([&](QV::MakeBricksFall& z) {
        for (auto& b : bricks) z.entities.emplace_back(&b->gameObject());
        z.checkFor = &guard;
    });
    w.Frames(1);
    zone.Pull();
    EXPECT_FALSE(Dropping(bricks[0]));
    w.engine.Destroy(guard);
    // With this brick gone too, the zone has an empty entry in its list and must pass over it
    // while it drops the other.
    w.engine.Destroy(bricks[1]->gameObject());
    w.Frames(1);
    zone.Pull();
    EXPECT_TRUE(Dropping(bricks[0]));
    // Both pulls wrote the line, the blocked one included, so the line tells of a firing and not
    // of falling bricks.
    EXPECT_EQ(w.log.CountExactly("Trigger: MakeBricksFall"), 2);
}

TEST_F(FallingTrapsTest, EachZoneRunsNoMoreOftenThanItsPullCount)
{
    auto bricks = Bricks(1);
    auto& shake = Zone<QV::ShakeAndBreak>([&](QV::ShakeAndBreak& z) {
        z.entities.emplace_back(&bricks[0]->gameObject());
        z.pullCount = 1;
        z.count = 2;
    });
    // This zone has no entities, so its log line is the only sign of how often it ran: 2 times for
    // 4 pulls.
    auto& drop = Zone<QV::MakeBricksFall>([&](QV::MakeBricksFall& z) { z.pullCount = 2; });
    for (int i = 0; i < 4; ++i) {
        shake.Pull();
        drop.Pull();
    }
    EXPECT_EQ(w.log.CountExactly("shake and break times 2"), 1);
    EXPECT_EQ(w.log.CountExactly("Trigger: MakeBricksFall"), 2);
    w.Seconds(1.5f);
    EXPECT_FALSE(bricks[0]) << "two shakes, then the brick bursts";
}

TEST_F(FallingTrapsTest, ABridgeCollapsesPieceAfterPieceAtItsStepsAndTheZoneGoes)
{
    std::vector<Ref<QV::BridgeController>> pieces;
    for (int i = 0; i < 4; ++i) pieces.emplace_back(&w.Make<QV::BridgeController>("BridgePiece", {2.f + 0.6f * static_cast<float>(i), 4}));
    auto& zone = Zone<QV::DestroyBridge>([&](QV::DestroyBridge& z) {
        z.bridgeParts = pieces;
        z.dtStart = 0.5f;
    });
    zone.Pull();
    // The shake times start at dtStart and grow by 0.2 s a piece: 0.5, 0.5 + 0.2 = 0.7, and so on
    // up to 1.1.
    const float expected[] = {0.5f, 0.7f, 0.9f, 1.1f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(pieces[i]->shakeTime, expected[i], 1e-6f) << "piece " << i;

    std::vector<int> dropOrder;
    // 90 frames are 1.5 s, enough for the longest shake of 1.1 s; each piece is noted once, in the
    // frame it is first seen falling.
    for (int frame = 0; frame < 90 && dropOrder.size() < 4; ++frame) {
        w.Frames(1);
        for (int i = 0; i < 4; ++i)
            if (pieces[i] && pieces[i]->falling && std::find(dropOrder.begin(), dropOrder.end(), i) == dropOrder.end())
                dropOrder.push_back(i);
    }
    EXPECT_EQ(dropOrder, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(ZoneGone());
}

TEST_F(FallingTrapsTest, PullingApartEasesBothWaysOnceAndASecondFiringChangesNothing)
{
    // Two touching blocks, each 0.6 wide, with their centres at x 0.3 and 0.9; each is to move by
    // its own width.
    SceneObject& left = w.Span(0, 0, 0.6f, 0.6f, "Block");
    SceneObject& right = w.Span(0.6f, 0, 1.2f, 0.6f, "Block");
    auto& zone = Zone<QV::PullApartObjects>([&](QV::PullApartObjects& z) {
        z.left = &left;
        z.right = &right;
    });
    zone.Pull();
    w.Seconds(0.2f);
    // A second pull in mid-move: if it started the move again from here, the final positions below
    // would be wrong.
    zone.Pull();
    EXPECT_NEAR(right.transform().position().x - 0.9f, 0.3f, 0.05f) << "half-way along the smooth step at half the time";
    w.Seconds(0.5f);
    EXPECT_TRUE(ZoneGone());
    EXPECT_NEAR(left.transform().position().x, 0.3f - 0.6f, 0.01f);
    EXPECT_NEAR(right.transform().position().x, 0.9f + 0.6f, 0.01f);
}

TEST_F(FallingTrapsTest, ThePlayerFallsThroughTheGroundOnceTheZoneTakesItsCollisionsAway)
{
    QV::Player& player = w.MakePlayer({2, 0});
    // Lets the player settle first, so that the later fall can only come from the collisions being
    // taken away.
    w.Seconds(0.2f);
    ASSERT_NEAR(player.transform().position().y, 0, 0.01f) << "standing on the ground";
    auto& zone = Zone<QV::DisableCollisions>();
    zone.collidingEntity = &player.gameObject();
    zone.Pull();
    EXPECT_EQ(player.gameObject().GetComponent<Controller2D>()->collisionMask, LayerMask());
    w.Seconds(0.3f);
    EXPECT_LT(player.transform().position().y, -0.3f);
}

TEST_F(FallingTrapsTest, RainingBricksStayWholeHeldBackByTheEntityTheirFirstArgumentNames)
{
    // The argument is an index into the zone's entities. "0" names the guard, and the bricks wait
    // while it exists; "7" and "70000" lie beyond the three entries and "x1" is not a number, so
    // those log an error and drop nothing.
    struct Case {
        const char* argument; // null: none
        bool guardGone;
        bool falls;
        bool error;
    } cases[] = {{nullptr, false, true, false}, {"0", false, false, false}, {"0", true, true, false},
                 {"7", false, false, true},    {"x1", false, false, true},  {"70000", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument ? c.argument : "(none)");
        SceneObject& guard = w.engine.CreateObject("Guard");
        auto bricks = Bricks(2);
        auto& zone = Zone<QV::TriggerController>([&](QV::TriggerController& z) {
            z.script = "QV.MakeBricksFallNoBreak";
            // The guard has to go in first, so that it is entity 0 and the bricks are 1 and 2.
            z.entities->emplace_back(&guard);
            for (auto& b : bricks) z.entities->emplace_back(&b->gameObject());
            if (c.argument) {
                z.argumentNames->push_back("unless");
                z.argumentValues->push_back(c.argument);
            }
        });
        if (c.guardGone) w.engine.Destroy(guard);
        w.Frames(1);
        // Counted before the pull, so that only errors from the pull and the frame after it are
        // held against the case.
        const size_t errorsBefore = w.log.Count(Log::Level::Error);
        zone.Pull();
        w.Frames(1);
        EXPECT_EQ(Dropping(bricks[1]), c.falls);
        EXPECT_EQ(bricks[1]->dontBreakWhenHittingGround, c.falls);
        EXPECT_EQ(w.log.Count(Log::Level::Error) > errorsBefore, c.error);
        EXPECT_EQ(w.log.CountExactly("Raining bricks."), 1);
        // The world is shared by all the cases; old lines left in the log would break the next
        // count of exactly one "Raining bricks.".
        w.log.lines.clear();
        w.engine.Destroy(zone.gameObject());
        for (auto& b : bricks) w.engine.Destroy(b->gameObject());
        if (!c.guardGone) w.engine.Destroy(guard);
        w.Frames(1);
    }
}

} // namespace
