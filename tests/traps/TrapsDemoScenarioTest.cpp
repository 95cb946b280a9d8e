#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.hpp"
#include "support/LogCapture.hpp"
#include "support/SceneDump.hpp"
#include "support/TempDataFolder.hpp"

namespace {

using Json = nlohmann::json;

// Stops right under the three ceiling bricks that drop at once and is killed
// by them; the scene starts over; then runs through them and across the
// collapsing bridge without stopping, and stops on the far bank.
constexpr const char* kScript = R"(# frame event key
5    down Right
75   up   Right   # under the bricks
300  down Right   # after the scene started over
505  up   Right   # on the far bank
)";
constexpr int kFramesToDie = 120;
constexpr int kFramesToEnd = 620;
constexpr float kDropBricksX = 7.5f;  // units: the first of the three dropping bricks
constexpr float kFarBankX = 17.8f;    // units: where the bridge ends

TEST(TrapsDemoScenarioTest, DiesUnderFallingBricksStartsOverAndRunsTheCollapsingBridge)
{
    TempDataFolder folder;
    LogCapture log;
    GameHost host({});
    std::string error;
    ASSERT_TRUE(host.LoadScene("TrapsDemo", error)) << error;
    ASSERT_TRUE(host.SetInputScriptText(kScript, error)) << error;

    host.RunFrames(kFramesToDie);
    SceneDump death{Json::parse(host.Dump())};
    ASSERT_TRUE(death.Has("player"));
    EXPECT_TRUE(death.PlayerDead()) << "killed by the bricks";
    EXPECT_TRUE(death.Has("plank0")) << "the bridge is still untouched";
    const float deathX = death.Object("player")["position"][0];
    EXPECT_NEAR(deathX, kDropBricksX + 0.3f, 0.6f) << "under the bricks";

    host.RunFrames(kFramesToEnd - kFramesToDie);
    SceneDump end{Json::parse(host.Dump())};
    EXPECT_EQ(log.CountExactly("Scene loaded: TrapsDemo"), 2) << "the scene started over once";
    ASSERT_TRUE(end.Has("player"));
    EXPECT_FALSE(end.PlayerDead());
    EXPECT_GT(end.Object("player")["position"][0].get<float>(), kFarBankX);
    EXPECT_NEAR(end.Object("player")["position"][1].get<float>(), 1.2f, 0.01f) << "standing on the far bank";
    for (int i = 0; i < 8; ++i) {
        const Json& plank = end.Object("plank" + std::to_string(i));
        if (!plank.is_null()) {
            EXPECT_LT(plank["position"][1].get<float>(), 0) << "plank " << i << " fell";
        }
    }
}

} // namespace
