/*
 * Checks the shared behaviour of trigger zones and three zones built on it. A pull, made by the
 * test or by the right kind of object entering, uses up one of the zone's runs and leads to Run,
 * which shows or activates the listed objects, after a delay if one is set. Most tests call Pull
 * or the trigger callbacks directly, so no physics contact is needed to fire a zone.
 */
#include <gtest/gtest.h>

#include "platform/physics/RigidBody.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/Activateable.hpp"
#include "triggers/AmbitTriggerController.hpp"
#include "triggers/EnableObjects.hpp"
#include "triggers/EnableObjects_WithCheck.hpp"
#include "triggers/IActivateable.hpp"
#include "triggers/ZoneTestSupport.hpp"

using namespace zonetest;

namespace {

class RunCounter final : public QV::AmbitTriggerController {
    SNW_COMPONENT(RunCounter)
public:
    int runs = 0;
    void Run() override { ++runs; }
};

class Switch final : public Behaviour, public QV::IActivateable {
    SNW_COMPONENT(Switch)
public:
    int activations = 0;
    void Activate() override { ++activations; }
};

class AmbitTest : public ::testing::Test {
protected:
    // Requires a BoxCollider on the object; without one this would dereference null.
    static Collider& Col(SceneObject& o) { return *o.GetComponent<BoxCollider>(); }
    std::vector<Ref<SceneObject>> Objects(int n)
    {
        std::vector<Ref<SceneObject>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(&w.engine.CreateObject("Hidden" + std::to_string(i)));
        return out;
    }
    ZoneWorld w;
};

} // namespace

TEST_F(AmbitTest, PullCountRunsThatManyTimesThenTheNextPullRemovesTheZone)
{
    struct Case {
        int pullCount;
        int pulls;
        int runs;
        bool removed;
    };
    // With pullCount 2, the first two pulls run and the third only removes the zone. With 0 the
    // very first pull removes it without a run, and a negative count does not run out.
    for (Case c : {Case{2, 3, 2, true}, Case{2, 2, 2, false}, Case{1, 2, 1, true}, Case{0, 1, 0, true},
                   Case{-1, 6, 6, false}, Case{-5, 3, 3, false}}) {
        SCOPED_TRACE("pullCount " + std::to_string(c.pullCount) + ", pulls " + std::to_string(c.pulls));
        auto& zone = w.Zone<RunCounter>({0, 0}, [&](RunCounter& z) { z.pullCount = c.pullCount; });
        Ref<SceneObject> holder(&zone.gameObject());
        for (int i = 0; i < c.pulls; ++i) zone.Pull();
        // Has to be read before the next frame, because the removal is complete after that frame
        // and zone would then refer to a destroyed object.
        EXPECT_EQ(zone.runs, c.runs);
        w.Frames(1);
        EXPECT_EQ(!holder, c.removed);
    }
}

TEST_F(AmbitTest, NoneZoneLosesItsColliderAndOnlyRunsWhenCodePullsIt)
{
    auto& zone = w.Zone<RunCounter>({0, 0}, [](RunCounter& z) { z.collisionType = ::CollisionType::None; });
    EXPECT_EQ(zone.gameObject().GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(zone.size, Vector2(1, 1));

    auto& player = w.Mover({0, 0}, ::CollisionType::Player);
    // Gives the overlapping player a body, so that the zone staying silent is due to its missing
    // collider.
    player.AddComponent<RigidBody>().bodyType = RigidBody::BodyType::Kinematic;
    w.Frames(3);
    EXPECT_EQ(zone.runs, 0);
    // The one component left is the zone's own.
    EXPECT_TRUE(zone.gameObject().components().size() == 1u) << "the collider is really gone";
    zone.Pull();
    EXPECT_EQ(zone.runs, 1);
}

TEST_F(AmbitTest, AnyEnteringObjectBecomesCollidingEntityButOnlyTheRightKindFires)
{
    auto& zone = w.Zone<RunCounter>({0, 0});
    auto& enemy = w.Mover({0, 0}, ::CollisionType::Enemy, "Enemy");
    auto& rock = w.Mover({0, 0}, nullptr, "Rock");
    auto& player = w.Mover({0, 0}, ::CollisionType::Player, "Hero");

    // The player comes first and brings runs to 1. The enemy and the rock then each replace
    // collidingEntity but leave runs at 1. Entering is logged for all three, leaving only for the
    // player.
    zone.OnTriggerEnter(Col(player));
    EXPECT_EQ(zone.runs, 1);
    zone.OnTriggerEnter(Col(enemy));
    EXPECT_EQ(zone.collidingEntity.get(), &enemy);
    zone.OnTriggerEnter(Col(rock));
    EXPECT_EQ(zone.collidingEntity.get(), &rock);
    EXPECT_EQ(zone.runs, 1);
    EXPECT_EQ(w.log.CountExactly("OnEnterTriggerZone"), 3);

    zone.OnTriggerLeave(Col(rock));
    zone.OnTriggerLeave(Col(enemy));
    EXPECT_EQ(w.log.CountExactly("OnExitTriggerZone"), 0);
    zone.OnTriggerLeave(Col(player));
    EXPECT_EQ(w.log.CountExactly("OnExitTriggerZone"), 1);
}

TEST_F(AmbitTest, EnableObjectsHidesAtCreationAndShowsAfterItsDelay)
{
    auto hidden = Objects(3);
    auto& zone = w.Zone<QV::EnableObjects>({0, 0}, [&](QV::EnableObjects& z) {
        z.entities = hidden;
        z.dt = 0.5f;
    });
    for (auto& h : hidden) EXPECT_FALSE(h->activeSelf());
    // Destroyed after the zone has taken its list, so that the pull meets a dead entry between two
    // live ones.
    w.engine.Destroy(*hidden[1]);
    w.Frames(1);

    zone.Pull();
    w.Seconds(0.4f);
    EXPECT_FALSE(hidden[0]->activeSelf());
    w.Seconds(0.2f);
    EXPECT_TRUE(hidden[0]->activeSelf());
    EXPECT_FALSE(hidden[1]) << "destroyed entries are skipped";
    EXPECT_TRUE(hidden[2]->activeSelf());
}

TEST_F(AmbitTest, EnableObjectsWithCheckShowsOnlyWhileTheCheckIsVisibleOrGone)
{
    enum class Check { Hidden, Visible, Destroyed, Unset };
    struct Case {
        const char* what;
        Check check;
        bool shown;
    };
    for (Case c : {Case{"hidden check", Check::Hidden, false}, Case{"visible check", Check::Visible, true},
                   Case{"destroyed check", Check::Destroyed, true}, Case{"no check", Check::Unset, true}}) {
        SCOPED_TRACE(c.what);
        auto hidden = Objects(1);
        auto& checkObj = w.engine.CreateObject("Check");
        auto& check = checkObj.AddComponent<SpriteRenderer>();
        check.SetEnabled(c.check != Check::Hidden);
        auto& zone = w.Zone<QV::EnableObjects_WithCheck>({0, 0}, [&](QV::EnableObjects_WithCheck& z) {
            z.entities = hidden;
            z.pullCount = 2;
            if (c.check != Check::Unset) z.check = &check;
        });
        // Done after the zone was given the renderer, which separates a check that has gone from
        // one that was not set; both let the objects be shown.
        if (c.check == Check::Destroyed) w.engine.Destroy(checkObj);
        w.Frames(1);

        zone.Pull();
        w.Frames(2);
        EXPECT_EQ(hidden[0]->activeSelf(), c.shown);
        EXPECT_EQ(zone.pullCount, 1) << "a pull that shows nothing still uses up a run";
    }
}

TEST_F(AmbitTest, ActivateableActivatesTheLiveEntriesAfterItsDelay)
{
    auto& a = w.engine.CreateObject("Piano").AddComponent<Switch>();
    auto& gone = w.engine.CreateObject("Gone").AddComponent<Switch>();
    auto& plain = w.engine.CreateObject("Plain");
    auto& zone = w.Zone<QV::Activateable>({0, 0}, [&](QV::Activateable& z) {
        // One live Switch, one that is destroyed before the pull, and one object without any
        // IActivateable; the last two must not stop the first from being activated.
        z.activateables = {Ref<SceneObject>(&a.gameObject()), Ref<SceneObject>(&gone.gameObject()),
                           Ref<SceneObject>(&plain)};
        z.dt = 1;
    });
    w.engine.Destroy(gone.gameObject());
    w.Frames(1);

    zone.Pull();
    // 0.9 s and 1.1 s lie on either side of the delay of 1 s.
    w.Seconds(0.9f);
    EXPECT_EQ(a.activations, 0);
    w.Seconds(0.2f);
    EXPECT_EQ(a.activations, 1);
}
