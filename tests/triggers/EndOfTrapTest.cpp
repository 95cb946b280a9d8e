/*
 * Checks the zone behind a trap that gives the player a point and sets off two particle systems.
 * The fixture holds the game state and the particle systems, and WalkThrough moves a body across
 * the zone step by step with a frame at each step. The score is then compared for an unlimited
 * zone, a zone with one pull and a body that is not the player.
 */
#include <gtest/gtest.h>

#include "game/GameState.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/EndOfTrap.hpp"
#include "triggers/ZoneTestSupport.hpp"

using namespace zonetest;

namespace {

class EndOfTrapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = &w.engine.CreateObject("GameState").AddComponent<QV::GameState>();
        sparks = &w.engine.CreateObject("Sparks").AddComponent<ParticleSystem>();
        confetti = &w.engine.CreateObject("Confetti").AddComponent<ParticleSystem>();
        // Gives the game state and both particle systems a frame before a zone makes use of them.
        w.Frames(1);
    }

    EndOfTrap& Zone(int pullCount)
    {
        return w.Zone<EndOfTrap>({0, 0}, [&](EndOfTrap& z) {
            z.pullCount = pullCount;
            z.particles = sparks;
            z.particles2 = confetti;
        });
    }

    // A body of `kind` walking through the zone from the left and out again.
    void WalkThrough(SceneObject& walker)
    {
        // Steps of 0.1 with a frame between them let the zone meet the body on its way, about 40
        // frames in all. A second call puts the body back at x -2, so it enters anew.
        for (float x = -2; x <= 2; x += 0.1f) {
            walker.transform().SetPosition({x, 0, 0});
            w.Frames(1);
        }
    }
    SceneObject& Walker(::CollisionType kind)
    {
        SceneObject& obj = w.Mover({-2, 0}, kind, "Walker");
        // A kinematic body is not moved by gravity or forces, so it stays where WalkThrough puts
        // it.
        obj.AddComponent<RigidBody>().bodyType = RigidBody::BodyType::Kinematic;
        return obj;
    }

    TempDataFolder folder;
    ZoneWorld w;
    QV::GameState* state = nullptr;
    ParticleSystem* sparks = nullptr;
    ParticleSystem* confetti = nullptr;
};

TEST_F(EndOfTrapTest, APassScoresOnePointWithParticles)
{
    Zone(-1);
    SceneObject& player = Walker(::CollisionType::Player);
    WalkThrough(player);
    EXPECT_EQ(state->current_score, 1);
    // The check comes after the walk has gone on past the zone, so particles still alive count as
    // well as a system still playing.
    EXPECT_TRUE(sparks->isPlaying() || sparks->particleCount() > 0);
    EXPECT_TRUE(confetti->isPlaying() || confetti->particleCount() > 0);
    WalkThrough(player);
    EXPECT_EQ(state->current_score, 2) << "an unlimited zone scores at every pass";
}

TEST_F(EndOfTrapTest, AZonePulledOnceScoresOnceAndThenGoes)
{
    EndOfTrap& zone = Zone(1);
    // The zone is destroyed later in the test; this reference then tests false, while the plain
    // `zone` may no longer be used.
    Ref<SceneObject> zoneObject = &zone.gameObject();
    SceneObject& player = Walker(::CollisionType::Player);
    WalkThrough(player);
    EXPECT_EQ(state->current_score, 1);
    // The zone outlives its one scoring run; it goes at the next entry, which gives no point.
    ASSERT_TRUE(zoneObject);
    WalkThrough(player);
    EXPECT_EQ(state->current_score, 1);
    EXPECT_FALSE(zoneObject) << "the pull after its last run removes the zone";
}

TEST_F(EndOfTrapTest, OnlyThePlayerScores)
{
    Zone(1);
    WalkThrough(Walker(::CollisionType::Enemy));
    EXPECT_EQ(state->current_score, 0);
}

} // namespace
