/*
 * Checks what Kill() does on an enemy type that does not override it, and how direction zones turn
 * a walker. The zone tests share a fixture with one walker on flat ground: a zone either fires as
 * the walker enters its trigger box and runs the named script, or is pulled by hand on a chosen
 * object. Results are read from the walker's direction, -1 for left and 1 for right, and from the
 * log.
 */
#include <gtest/gtest.h>

#include "enemies/ChangeDirection.hpp"
#include "enemies/ChangeDirectionLeft.hpp"
#include "enemies/ChangeDirectionRight.hpp"
#include "enemies/Enemy.hpp"
#include "motion/Controller2D.hpp"
#include "enemies/RoundGoombaController.hpp"
#include "support/LevelTestWorld.hpp"
#include "triggers/TriggerController.hpp"

namespace {

// An enemy that does not know how to be removed.
class StubbornEnemy final : public QV::Enemy {
    SNW_COMPONENT(StubbornEnemy)
};

} // namespace

TEST(EnemyBase, KillWithoutAnOverrideLogsAnErrorAndLeavesTheEnemyInPlace)
{
    LevelTestWorld w;
    SceneObject& obj = w.engine.CreateObject("Stubborn");
    obj.tag = "Enemy";
    // A Ref tests false once its object is destroyed, so after two frames it shows whether Kill()
    // removed the enemy.
    Ref<SceneObject> alive = &obj;
    QV::Enemy& enemy = obj.AddComponent<StubbornEnemy>();
    enemy.Kill();
    w.Frames(2);
    EXPECT_TRUE(alive);
    ASSERT_EQ(w.log.Count(Log::Level::Error, "Kill() is not implemented for StubbornEnemy"), 1);
}

// A walker on flat ground that direction zones turn.
class DirectionChangerTest : public ::testing::Test {
protected:
    DirectionChangerTest()
    {
        w.Span(-10, -1, 40, 0);
        walker = &w.Make<QV::RoundGoombaController>("RoundGoomba", {5, 0});
        // The fixture makes no player whose nearness could wake the walker, so it is made active
        // directly.
        walker->active = true;
    }
    QV::TriggerController& ScriptZone(float x, const char* script)
    {
        w.engine.BeginConstruction();
        SceneObject& obj = w.engine.CreateObject("Zone");
        obj.transform().SetPosition({x, 0.5f});
        auto& box = obj.AddComponent<BoxCollider>();
        box.isTrigger = true;
        // Centred at y 0.5 and one unit high, the box stands on the floor in the walker's way; at
        // x 3 it covers 2.8 to 3.2.
        box.size = {0.4f, 1};
        auto& zone = obj.AddComponent<QV::TriggerController>();
        zone.script = script;
        zone.collisionType = ::CollisionType::Enemy;
        w.engine.EndConstruction(true);
        return zone;
    }
    float X() const { return walker->transform().position().x; }

    LevelTestWorld w;
    QV::RoundGoombaController* walker = nullptr;
};

TEST_F(DirectionChangerTest, LeftAndRightScriptsSetTheWalkingDirectionEachTimeTheWalkerEnters)
{
    ScriptZone(3, "QV.ChangeDirectionRight");
    ScriptZone(7, "QV.ChangeDirectionLeft");
    // Left at 1 unit/s from x 5: turned right at 3 (1.6 s), left at 7 (4.7 s), right at 3 again (7.8 s).
    w.Seconds(2.5f);
    EXPECT_EQ(walker->direction, 1);
    EXPECT_LT(walker->transform().localScale().x, 0) << "faces right";
    // Brings the clock to 7 s, between the turns at 4.7 s and 7.8 s; the next sample, at 9.5 s,
    // follows the third turn.
    w.Seconds(4.5f);
    EXPECT_EQ(walker->direction, -1);
    w.Seconds(2.5f);
    EXPECT_EQ(walker->direction, 1) << "the zones fire on every entry";
    EXPECT_GT(X(), 2.5f);
    EXPECT_LT(X(), 7.5f);
}

TEST_F(DirectionChangerTest, AChangeDirectionZoneReversesItsObjectAndIgnoresOneThatCannotTurn)
{
    SceneObject& rock = w.engine.CreateObject("Rock");
    w.engine.BeginConstruction();
    SceneObject& a = w.engine.CreateObject("Reverse");
    auto& turnWalker = a.AddComponent<QV::ChangeDirection>();
    // With no trigger box and collision type None, the zones fire through the Pull() calls below.
    turnWalker.collisionType = ::CollisionType::None;
    turnWalker.obj = &walker->gameObject();
    SceneObject& b = w.engine.CreateObject("ReverseRock");
    auto& turnRock = b.AddComponent<QV::ChangeDirection>();
    turnRock.collisionType = ::CollisionType::None;
    turnRock.obj = &rock;
    w.engine.EndConstruction(true);
    w.Frames(1);

    turnWalker.Pull();
    EXPECT_EQ(walker->direction, 1);
    turnWalker.Pull();
    EXPECT_EQ(walker->direction, -1);
    turnRock.Pull();
    // The rock has no walker to turn, so entity stays null and the pull logs no error.
    EXPECT_EQ(turnRock.entity, nullptr);
    EXPECT_EQ(w.log.Count(Log::Level::Error), 0u);
}
