/*
 * Runs the same walking checks on three ground creatures, each seen through the Walker part they
 * share. A table pairs a template name with a function that wakes the creature and hands back that
 * part; Dropped builds a new level with a floor and lets one creature fall onto it. The tests then
 * step time and compare height, speed and distance walked, naming the creature in their messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/BigGoombaController.hpp"
#include "enemies/RoundGoombaController.hpp"
#include "enemies/ShellGoombaController.hpp"
#include "enemies/Walker.hpp"
#include "support/LevelTestWorld.hpp"

namespace {

// Each ground creature made from its template, awake, seen as its walking part.
struct WalkerKind {
    const char* templateName;
    // Finds the creature's own controller and returns it as a Walker. BigGoomba's entry sets no
    // active flag, unlike the other two.
    std::function<QV::Walker&(SceneObject&)> wake;
};

const std::vector<WalkerKind>& Kinds()
{
    static const std::vector<WalkerKind> kinds = {
        {"RoundGoomba",
         [](SceneObject& o) -> QV::Walker& {
             auto& c = *o.GetComponent<QV::RoundGoombaController>();
             c.active = true;
             return c;
         }},
        {"BigGoomba", [](SceneObject& o) -> QV::Walker& { return *o.GetComponent<QV::BigGoombaController>(); }},
        {"ShellGoomba",
         [](SceneObject& o) -> QV::Walker& {
             auto& c = *o.GetComponent<QV::ShellGoombaController>();
             c.active = true;
             return c;
         }},
    };
    return kinds;
}

// A creature dropped from a little height onto a long flat floor at y = 0.
struct Dropped {
    // Height is that of the feet above the floor; it has to be above 0 for the creature to fall
    // and land.
    explicit Dropped(const WalkerKind& kind, float height = 1)
    {
        level.Span(-40, -1, 40, 0);
        obj = &level.Make(kind.templateName, {0, height});
        walker = &kind.wake(*obj);
    }
    float X() const { return obj->transform().position().x; }
    float Y() const { return obj->transform().position().y; }

    // Owns the creature that obj and walker point to, so neither may be used after this Dropped is
    // gone.
    LevelTestWorld level;
    SceneObject* obj = nullptr;
    QV::Walker* walker = nullptr;
};

} // namespace

TEST(Walker, EveryGroundCreatureFallsLandsAndWalksAtItsSpeed)
{
    for (const WalkerKind& kind : Kinds()) {
        Dropped d(kind);
        const float startY = d.Y();
        d.level.Frames(3);
        EXPECT_LT(d.Y(), startY) << kind.templateName << " falls under gravity";
        EXPECT_LT(d.walker->velocity.y, 0) << kind.templateName;
        d.level.Seconds(1);
        // On the floor the fall never builds up: at most one frame of gravity.
        EXPECT_GE(d.walker->velocity.y, d.walker->gravity * LevelTestWorld::kDt - 0.001f) << kind.templateName;
        const float landedY = d.Y();
        EXPECT_GT(landedY, -0.05f) << kind.templateName << " stands on the floor, not in it";

        const float x0 = d.X();
        d.level.Seconds(1);
        // Speed has no sign and left is negative x, hence the minus: at speed 1 the position
        // changes by -1.
        EXPECT_NEAR(d.X() - x0, -d.walker->speed, 0.1f) << kind.templateName << " walks left at its speed for a second";
        EXPECT_NEAR(d.Y(), landedY, 0.01f) << kind.templateName << " stays on the floor while walking";
    }
}

TEST(Walker, AStandingCreatureSetsOffLeftWhenItLandsAndOneToldRightWalksRight)
{
    struct Case {
        // Its direction before landing; 0 leaves the choice to the landing, which picks left.
        int direction;
        int walksTo; // the sign of its motion once on the ground
    };
    for (const WalkerKind& kind : Kinds())
        for (const Case c : {Case{0, -1}, Case{1, 1}, Case{-1, -1}}) {
            Dropped d(kind, 0.6f);
            d.walker->direction = c.direction;
            // Enough time to fall 0.6 units and land, so the next half second measures walking and
            // not the drop.
            d.level.Seconds(0.5f);
            const float x0 = d.X();
            d.level.Seconds(0.5f);
            const float moved = d.X() - x0;
            // Multiplying by the expected sign makes a move the right way positive: -0.5 times -1
            // is 0.5, while a wrong turn gives a negative number and fails.
            EXPECT_GT(moved * static_cast<float>(c.walksTo), 0.2f)
                << kind.templateName << " starting with direction " << c.direction << " moved " << moved;
        }
}
