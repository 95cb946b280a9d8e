/*
 * Checks a component that, once its object is shown, switches off one mover on that object for a
 * delay, switches it back on, and does so only once. Small movers stand in for the game's own;
 * their Freeze sets the enabled flag, so enabled() tells whether one is frozen.
 */
#include <gtest/gtest.h>

#include "motion/IFreezable.hpp"
#include "triggers/ActivateAfterDelay.hpp"
#include "triggers/EnableObjects.hpp"
#include "triggers/ZoneTestSupport.hpp"

using namespace zonetest;

namespace {

// Stand-ins for the player and a walker, ranked as the real ones are.
template <int Rank>
class Mover : public Behaviour, public QV::IFreezable {
public:
    void Freeze(bool frozen) override { SetEnabled(!frozen); }
    // The lower rank is chosen: with a Player at 0 and a RoundGoombaController at 1 on one object,
    // only the Player is frozen.
    int FreezeRank() const override { return Rank; }
};
class Player final : public Mover<0> {
    SNW_COMPONENT(Player)
};
class RoundGoombaController final : public Mover<1> {
    SNW_COMPONENT(RoundGoombaController)
};

class ActivateAfterDelayTest : public ::testing::Test {
protected:
    ZoneWorld w;
};

} // namespace

TEST_F(ActivateAfterDelayTest, FreezesFromTheMomentAHiddenObjectIsShown)
{
    SceneObject& hero = w.engine.CreateObject("Hero");
    auto& mover = hero.AddComponent<Player>();
    auto& freeze = hero.AddComponent<QV::ActivateAfterDelay>();
    freeze.delay = 1;
    auto& zone = w.Zone<QV::EnableObjects>({0, 0}, [&](QV::EnableObjects& z) { z.entities = {Ref<SceneObject>(&hero)}; });
    w.Seconds(3); // hidden: nothing happens to it
    EXPECT_FALSE(freeze.oneTime);
    EXPECT_TRUE(mover.enabled());

    zone.Pull(); // shown at once (dt 0)
    w.Frames(2);
    EXPECT_TRUE(hero.activeSelf());
    EXPECT_TRUE(freeze.oneTime);
    EXPECT_FALSE(mover.enabled());
    // With a delay of 1 s the mover is still frozen after 0.9 s and free again after 1.1 s.
    w.Seconds(0.9f);
    EXPECT_FALSE(mover.enabled());
    w.Seconds(0.2f);
    EXPECT_TRUE(mover.enabled());

    hero.SetActive(false);
    hero.SetActive(true);
    w.Frames(2);
    EXPECT_TRUE(mover.enabled()) << "it never freezes again";
}

TEST_F(ActivateAfterDelayTest, ThePlayerIsFrozenBeforeAnEnemyOnTheSameObject)
{
    SceneObject& obj = w.engine.CreateObject("Both");
    // The enemy is added first, so the order of the components cannot be why the player is picked.
    auto& enemy = obj.AddComponent<RoundGoombaController>();
    auto& hero = obj.AddComponent<Player>();
    obj.AddComponent<QV::ActivateAfterDelay>();
    w.Frames(1);
    EXPECT_FALSE(hero.enabled());
    EXPECT_TRUE(enemy.enabled());
}

TEST_F(ActivateAfterDelayTest, WithoutPlayerOrEnemyOnlyMarksItself)
{
    SceneObject& obj = w.engine.CreateObject("Crate");
    auto& other = obj.AddComponent<zonetest::KindReporter>();
    auto& freeze = obj.AddComponent<QV::ActivateAfterDelay>();
    w.Frames(1);
    EXPECT_TRUE(freeze.oneTime);
    EXPECT_TRUE(other.enabled());
    w.Seconds(2.5f);
    EXPECT_TRUE(other.enabled());
}
