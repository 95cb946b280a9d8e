/*
 * Checks how bridge planks show themselves, shake, drop and break, and how a separate sensor area
 * sets those actions off. Most steps call the plank's or the sensor's methods directly, then run
 * frames and look at the sprite, the collider and the rigid body type. Planks and debris come from
 * one LevelTestWorld, and breaking depends on the shared BrickPartPool still having a piece to
 * give.
 */
#include <gtest/gtest.h>

#include "objects/BrickPartPool.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LevelTestWorld.hpp"
#include "traps/BridgeAndSensorController.hpp"
#include "traps/BridgeController.hpp"

using QV::BridgeController;

namespace {

// Bridge planks from the game's template over open air, with the level's debris pool.
class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() { w.Make("LevelDebris", {0, 0}); }

    BridgeController& Plank(Vector2 at, bool hidden = false)
    {
        auto& piece = w.Make<BridgeController>("BridgePiece", at);
        piece.invisiblock = hidden; // read on its first frame
        return piece;
    }
    // This is the plank's own box, the part that blocks; the sensor is a separate collider that
    // the plank holds in its sensor field.
    static BoxCollider& Solid(BridgeController& piece) { return *piece.gameObject().GetComponent<BoxCollider>(); }
    static bool Dynamic(BridgeController& piece)
    {
        return piece.gameObject().GetComponent<RigidBody>()->bodyType == RigidBody::BodyType::Dynamic;
    }

    LevelTestWorld w;
};

TEST_F(BridgeTest, AHiddenPlankShowsItselfToAnyTouchAndOnlyItsSensorLetsThePlayerThrough)
{
    struct Case {
        const char* touch;
        bool onSensor;
        bool blocks;
    } cases[] = {{"from the side, on the plank", false, true}, {"from below, on the sensor", true, false}};
    for (const Case& c : cases) {
        BridgeController& piece = Plank({0, 2}, true);
        QV::Player& player = w.MakePlayer({-3, 0});
        w.Frames(1);
        ASSERT_FALSE(piece.sprite->enabled()) << "a hidden plank is not drawn";

        // The cast gives both branches the type Collider&, so either part can be passed as the one
        // that was touched.
        Collider& touched = c.onSensor ? static_cast<Collider&>(*piece.sensor) : Solid(piece);
        EXPECT_EQ(piece.CollisionWithPlayer(player, touched), c.blocks) << c.touch;
        EXPECT_TRUE(piece.sprite->enabled()) << c.touch;
        EXPECT_FALSE(piece.invisiblock) << c.touch;
    }
}

TEST_F(BridgeTest, ARevealedPlankGrowsToFullSizeInATenthOfASecond)
{
    BridgeController& piece = Plank({0, 2}, true);
    w.Frames(1);
    piece.BecomeVisible();
    const float start = piece.sprite->transform().localScale().x;
    // Halfway through the 0.1 s the smooth step gives 3 x 0.25 - 2 x 0.125 = 0.5, the scale
    // expected in the middle.
    w.Frames(3); // 0.05 s: half-way along the smooth step
    const float middle = piece.sprite->transform().localScale().x;
    // Eight frames in all make about 0.13 s, past the end of the growth, so the scale must be
    // exactly 1.
    w.Frames(5);
    EXPECT_LT(start, 0.05f);
    EXPECT_NEAR(middle, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(piece.sprite->transform().localScale().x, 1.f);
}

TEST_F(BridgeTest, AShakingPlankSwaysTwoHundredthsRightUntilItDropsOnce)
{
    BridgeController& piece = Plank({1, 2});
    piece.shakeTime = 0.3f;
    piece.StartFalling();
    EXPECT_NEAR(piece.transform().position().x, 1.02f, 1e-4f) << "the first move is to the right";
    w.Seconds(0.03f);
    EXPECT_NEAR(piece.transform().position().x, 1.f, 1e-4f);
    EXPECT_FALSE(Dynamic(piece));

    // With the 0.03 s before it this makes about 0.33 s, just over the shakeTime of 0.3 s.
    w.Seconds(0.3f);
    ASSERT_TRUE(piece.falling);
    EXPECT_TRUE(Dynamic(piece));
    piece.DoFall(); // a second drop changes nothing
    EXPECT_TRUE(piece.falling);

    // Taken after the drop, so any sway that went on would show as a change in x during the next
    // 0.1 s.
    const float xAtDrop = piece.transform().position().x;
    w.Seconds(0.1f);
    EXPECT_FLOAT_EQ(piece.transform().position().x, xAtDrop) << "the swaying stops once it falls";
    EXPECT_LT(piece.transform().position().y, 2.f);
    w.Seconds(2.f);
    EXPECT_EQ(w.CountAll("BridgePiece"), 0) << "a dropped plank is gone below y = -3";
}

TEST_F(BridgeTest, BreakingThrowsOneDebrisPieceAndWithAnEmptyPoolTheBridgeStays)
{
    BridgeController& piece = Plank({0, 2});
    piece.Break();
    w.Frames(1);
    EXPECT_EQ(w.CountAll("BridgePiece"), 0);
    EXPECT_EQ(w.CountActive("BrickPart"), 1);

    // Takes pieces out until GetInstance returns null, which leaves the pool empty for the second
    // plank.
    while (QV::BrickPartPool::instance->GetInstance()) {
    }
    BridgeController& second = Plank({3, 2});
    second.Break();
    w.Frames(1);
    // The first plank was already gone, so the one counted here is the second, kept whole because
    // there was no debris to throw.
    EXPECT_EQ(w.CountAll("BridgePiece"), 1) << "no debris, no break";
}

TEST_F(BridgeTest, ASensorAreaShowsAHiddenPlankAtOnceAndDropsAShakeAndFallPlankOnce)
{
    BridgeController& hidden = Plank({0, 2}, true);
    BridgeController& shaky = Plank({4, 2});
    shaky.shakeAndFall = true;
    QV::Player& player = w.MakePlayer({-3, 0});
    w.Frames(1);
    // The box is switched off by hand so that the check below can see the sensor switch it on
    // again.
    Solid(hidden).SetEnabled(false);

    auto& sensorForHidden = w.engine.CreateObject("Sensor").AddComponent<QV::BridgeAndSensorController>();
    sensorForHidden.bridgePart = &hidden.gameObject();
    auto& sensorForShaky = w.engine.CreateObject("Sensor").AddComponent<QV::BridgeAndSensorController>();
    sensorForShaky.bridgePart = &shaky.gameObject();
    Collider& playerBox = *player.gameObject().GetComponent<BoxCollider>();

    sensorForHidden.OnTriggerEnter(playerBox);
    EXPECT_TRUE(hidden.sprite->enabled());
    EXPECT_TRUE(Solid(hidden).enabled());
    EXPECT_TRUE(hidden.invisiblock) << "shown without the growing look, still marked hidden";

    sensorForShaky.OnTriggerEnter(playerBox);
    // The second touch comes while the plank is already shaking and must not upset the drop that
    // is under way.
    sensorForShaky.OnTriggerEnter(playerBox);
    EXPECT_TRUE(sensorForShaky.falling);
    // The wait is read from the sensor's own shakeTime, with 0.05 s, or three frames, to spare.
    w.Seconds(sensorForShaky.shakeTime + 0.05f);
    EXPECT_TRUE(Dynamic(shaky));
}

} // namespace
