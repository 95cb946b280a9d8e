/*
 * Checks the two ways a flag pole moves, lowering its flag and falling once thrown, and how
 * loading treats a pole with a missing reference. LowerFlag takes the player, then each frame
 * moves the flag towards flagEnd, and the player's hitFlagPoleBlock is set only when that is done.
 * A throw needs just velocity and simulate. The load test writes small scene files to a temporary
 * folder and reads them with a new engine each time.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ComponentCatalog.hpp"
#include "motion/Player.hpp"
#include "objects/FlagPoleController.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/ZoneTestSupport.hpp"

using namespace zonetest;
using QV::FlagPoleController;

namespace {

// A pole at (20, 0) whose flag comes down from y 5 to y 1, and a player.
class FlagPoleTest : public ::testing::Test {
protected:
    FlagPoleTest()
        : poleObj(w.engine.CreateObject("FlagPole")),
          flag(w.engine.CreateObject("Flag", &poleObj)),
          flagEnd(w.engine.CreateObject("FlagEnd", &poleObj)),
          pole(poleObj.AddComponent<FlagPoleController>()),
          hero(w.engine.CreateObject("Hero").AddComponent<QV::Player>())
    {
        poleObj.transform().SetPosition({20, 0, 0});
        // Local positions, so the flag's path from 5 to 1 does not depend on where the pole
        // stands.
        flag.transform().SetLocalPosition({-0.1f, 5, 0});
        flagEnd.transform().SetLocalPosition({-0.1f, 1, 0});
        pole.flag = &flag;
        pole.flagEnd = &flagEnd;
        // Only its flags matter here; it must not move or die on its own.
        hero.SetEnabled(false);
    }
    float FlagY() const { return flag.transform().localPosition().y; }

    ZoneWorld w;
    SceneObject& poleObj;
    SceneObject& flag;
    SceneObject& flagEnd;
    FlagPoleController& pole;
    QV::Player& hero;
};

} // namespace

TEST_F(FlagPoleTest, FlagReachesItsEndAfterFlagLowerTimeAndOnlyThenLetsThePlayerGo)
{
    // The pole records flagStart from the flag's place during this frame, so it has to run before
    // LowerFlag.
    w.Frames(1);
    EXPECT_EQ(pole.flagStart, Vector3(-0.1f, 5, 0));
    pole.LowerFlag(hero);
    EXPECT_EQ(pole.player.get(), &hero);
    EXPECT_TRUE(pole.loweringFlag);

    // -1 means not released yet. The loop gives up after 150 frames, 2.5 s, so a flag that never
    // arrives fails the checks below.
    int releasedAt = -1;
    for (int frame = 1; frame <= 150 && releasedAt < 0; ++frame) {
        w.Frames(1);
        if (frame == 60) {
            // Frame 60 is 1 s of 2 s, halfway from 5 to 1.
            EXPECT_NEAR(FlagY(), 3, 0.01f) << "halfway down at half the time";
        }
        if (hero.hitFlagPoleBlock) {
            releasedAt = frame;
            EXPECT_GT(pole.loweringFlagT, pole.flagLowerTime);
            EXPECT_EQ(flag.transform().localPosition(), flagEnd.transform().localPosition());
        } else {
            EXPECT_LE(pole.loweringFlagT, pole.flagLowerTime + 1e-5f);
        }
    }
    // 2 s of 1/60 s frames: released on the frame that passes 2 s.
    EXPECT_GE(releasedAt, 120);
    // Adding 1/60 up 120 times may land just under or just over 2, so either frame is accepted.
    EXPECT_LE(releasedAt, 121);
    EXPECT_FALSE(pole.loweringFlag);

    const float t = pole.loweringFlagT;
    w.Frames(10);
    EXPECT_EQ(pole.loweringFlagT, t) << "lowering never restarts";
}

TEST_F(FlagPoleTest, AThrownPoleFallsWithItsGravityAndGoesBelowTheLevel)
{
    poleObj.transform().SetPosition({20, 4, 0});
    pole.velocity = {3, 0};
    pole.simulate = true;
    Ref<SceneObject> alive(&poleObj);
    w.Frames(30); // 0.5 s
    const float dt = ZoneWorld::kFrame;
    // After frame n the speed is -20 * n * dt, and 1 to 30 add up to 465, so the fall is 20 * 465
    // / 3600, about 2.58 units, from y 4 to about 1.42.
    const float fallen = -20 * dt * dt * 30 * 31 / 2; // velocity first, then position, each frame
    EXPECT_NEAR(poleObj.transform().position().y, 4 + fallen, 1e-3f);
    // The sideways speed stays at 3, which gives 1.5 units in half a second.
    EXPECT_NEAR(poleObj.transform().position().x, 21.5f, 1e-3f);
    EXPECT_NEAR(pole.velocity.y, -10, 1e-3f);

    w.Seconds(2);
    EXPECT_FALSE(alive) << "destroyed once below y = -10";
}

namespace {

// A pole without its flag or the flag's end would hold the player for ever:
// the scene is refused, naming the object and the field.
TEST(FlagPoleLoadTest, APoleWithoutFlagOrFlagEndIsRefusedAtLoad)
{
    ComponentCatalog::RegisterAll();
    TempDataFolder folder;
    LogCapture log;
    for (const char* field : {"flag", "flagEnd"}) {
        // The null overrides a reference the template already has, one field per file, so each
        // refusal has a single cause.
        std::string path = folder.File(std::string("NoFlag_") + field + ".json");
        std::ofstream(path) << R"({"objects": [{"id": "goal", "template": "FlagPole", "components": [
            {"type": "FlagPoleController", ")" << field << R"(": null}]}]})";
        Engine engine;
        std::string error;
        EXPECT_FALSE(engine.LoadSceneNow(path, error)) << field;
        EXPECT_NE(error.find(path + ": object 'goal': field '" + field + "'"), std::string::npos) << error;
        // A refused scene leaves nothing half loaded behind.
        EXPECT_TRUE(engine.objects().empty()) << field;
    }
    // The same object without the override must load, which shows that the null caused the
    // refusals.
    std::string whole = folder.File("Whole.json");
    std::ofstream(whole) << R"({"objects": [{"id": "goal", "template": "FlagPole"}]})";
    Engine engine;
    EXPECT_TRUE(engine.LoadSceneNow(whole)) << "the template as it is keeps its flag";
}

} // namespace
