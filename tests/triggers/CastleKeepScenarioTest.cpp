#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "support/SceneDump.hpp"
#include "support/SeededQuietTest.hpp"
#include "support/TempDataFolder.hpp"

// The castle's keep, played by the level's own solution: the player walks
// behind the hall's pillars and out in front again, the drawbridge is down
// before the moat's edge, the boxes over the moat are armed to shatter, and
// the piano waits for the drawbridge. Marks are the player's x, not frames,
// so a retimed solution still reads the same places.

namespace {

const std::string kAssets = SNW_ASSET_DIR;
constexpr float kBehindTheMiddlePillar = 412.8f; // units: between the hall's two trigger zones
constexpr float kAtTheMoatsEdge = 418.3f;        // units: the last drawbridge sensor is behind
constexpr float kPastThePianoZone = 424.0f;      // units
constexpr long long kMostFrames = 7000;          // the whole level is shorter than this
constexpr int kPlanks = 5;
constexpr int kBoxes = 5;

class CastleKeepScenarioTest : public SeededQuietTest<1> {
protected:
    void SetUp() override
    {
        SeededQuietTest<1>::SetUp();
        std::string error;
        ASSERT_TRUE(host.LoadScene("Level4", error)) << error;
        ASSERT_TRUE(host.SetInputScript(kAssets + "/solutions/Level4.txt", error)) << error;
    }
    // Runs until the player is right of `x` and dumps the scene there.
    SceneDump RunPast(float x)
    {
        for (; ran_ < kMostFrames; ++ran_) {
            SceneObject* player = host.engine().Find("Player");
            if (player && player->transform().position().x > x) break;
            host.RunFrames(1);
        }
        EXPECT_LT(ran_, kMostFrames) << "the player never got past x = " << x;
        return {nlohmann::json::parse(host.Dump())};
    }

    TempDataFolder folder;
    GameHost host{GameHost::Options{}};
    long long ran_ = 0;
};

TEST_F(CastleKeepScenarioTest, TheHallDrawbridgeBoxesAndPianoEachDoTheirPartOnTheWayToTheFlag)
{
    SceneDump hall = RunPast(kBehindTheMiddlePillar);
    EXPECT_EQ(hall.Component("player", "SpriteRenderer")["sortingLayer"], "Ground") << "walked behind the pillars";
    EXPECT_FALSE(hall.Component("drawbridge0/look", "SpriteRenderer")["enabled"].get<bool>()) << "still up";
    EXPECT_FALSE(hall.Component("keepBox0", "BoxController")["breakable"].get<bool>()) << "not armed yet";

    SceneDump edge = RunPast(kAtTheMoatsEdge);
    EXPECT_EQ(edge.Component("player", "SpriteRenderer")["sortingLayer"], "Player") << "out in front again";
    for (int k = 0; k < kPlanks; ++k) {
        const std::string plank = "drawbridge" + std::to_string(k);
        EXPECT_TRUE(edge.Component(plank + "/look", "SpriteRenderer")["enabled"].get<bool>()) << plank << " is down";
        EXPECT_TRUE(edge.Component(plank, "BoxCollider")["enabled"].get<bool>()) << plank << " bears";
    }
    for (int k = 0; k < kBoxes; ++k) {
        const std::string box = "keepBox" + std::to_string(k);
        EXPECT_TRUE(edge.Component(box, "BoxController")["breakable"].get<bool>()) << box;
    }
    EXPECT_FALSE(edge.Object("piano6")["active"].get<bool>()) << "the piano waits for its zone";

    SceneDump beyond = RunPast(kPastThePianoZone);
    EXPECT_TRUE(beyond.Object("piano6")["active"].get<bool>()) << "the drawbridge is down, so the piano drops";
    EXPECT_FALSE(beyond.PlayerDead());
}

} // namespace
