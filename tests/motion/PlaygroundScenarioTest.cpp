#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.hpp"
#include "motion/MotionComponents.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "support/SceneDump.hpp"

namespace {

using Json = nlohmann::json;

// The scene object "player" of a dump, and its Player component.
SceneDump FindPlayer(const std::string& dump) { return {Json::parse(dump)}; }

class PlaygroundScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        RegisterMotionComponents();
        std::string error;
        ASSERT_TRUE(host.LoadScene("Playground", error)) << error;
    }
    void TearDown() override { Log::SetEcho(true); }

    GameHost host{GameHost::Options{}};
};

TEST_F(PlaygroundScenarioTest, RunJumpTheGapAndLand)
{
    // Run right from the start, jump before the gap's edge (x = 5.4), hold the
    // jump to the top, and let go of right once over the ground beyond it.
    const char* script =
        "10 down Right\n"
        "52 down Up\n"
        "72 up Up\n"
        "84 up Right\n";
    std::string error;
    ASSERT_TRUE(host.SetInputScriptText(script, error)) << error;
    host.RunFrames(140);

    SceneDump p = FindPlayer(host.Dump());
    ASSERT_FALSE(p.Player().is_null()) << "no Player in the dump";
    EXPECT_FALSE(p.Player()["isDead"].get<bool>());
    const Json& pos = p.Object("player")["position"];
    EXPECT_GT(pos[0].get<double>(), 7.2) << "did not clear the gap";
    EXPECT_LT(pos[0].get<double>(), 8.4) << "ran on to the springy ground";
    EXPECT_NEAR(pos[1].get<double>(), 1.2, 1e-3) << "not standing on the ground";
    EXPECT_EQ(p.Player()["velocity"][1].get<double>(), 0);
    EXPECT_EQ(p.Object("player")["layer"], "Player");
}

// A box stands on a slope by one corner. Walking down the slope from the block, the
// player's feet must stay on the drawn grass, down to the foot and onto the ground,
// never hang beside the slope in the air.
TEST_F(PlaygroundScenarioTest, WalkingDownTheSlopeKeepsTheFeetOnTheGrass)
{
    constexpr float kTop = 2.4f, kGround = 1.2f, kTopEnd = 14.4f; // the drawn slope: 45 degrees from here
    constexpr float kLip = 0.3f;     // units past the top where the feet may still be over the edge
    constexpr float kPixel = 1.f / 26.6667f;
    SceneObject* player = host.engine().Find("Player");
    ASSERT_NE(player, nullptr);
    player->transform().SetPosition({13.6f, kTop, 0});
    std::string error;
    ASSERT_TRUE(host.SetInputScriptText("2 down Right\n", error)) << error;
    float worst = 0, worstAt = 0;
    for (int frame = 0; frame < 60; ++frame) {
        host.RunFrame();
        Vector3 at = player->transform().position();
        if (at.x < kTopEnd + kLip || at.x > 15.8f) continue;
        float drawn = std::max(kGround, kTop - (at.x - kTopEnd));
        if (std::fabs(at.y - drawn) > std::fabs(worst)) {
            worst = at.y - drawn;
            worstAt = at.x;
        }
    }
    EXPECT_LE(std::fabs(worst), kPixel) << "feet " << worst << " units off the grass at x = " << worstAt;
}

TEST_F(PlaygroundScenarioTest, RunningIntoTheGapKills)
{
    std::string error;
    ASSERT_TRUE(host.SetInputScriptText("10 down Right\n", error)) << error;
    host.RunFrames(180);

    SceneDump p = FindPlayer(host.Dump());
    ASSERT_FALSE(p.Player().is_null());
    EXPECT_TRUE(p.Player()["isDead"].get<bool>());
    EXPECT_EQ(p.Object("player")["layer"], "Trigger");
}

// With no HUD to offer a restart, the playground starts over by itself after a death,
// and at once on Enter: a fresh player at the start, alive.
TEST_F(PlaygroundScenarioTest, ADeathOrEnterStartsThePlaygroundAgain)
{
    std::string error;
    ASSERT_TRUE(host.SetInputScriptText("10 down Right\n150 up Right\n400 down Confirm\n401 up Confirm\n", error)) << error;
    host.RunFrames(150); // ran into the gap
    ASSERT_TRUE(FindPlayer(host.Dump()).Player()["isDead"].get<bool>());
    host.RunFrames(30);
    EXPECT_TRUE(FindPlayer(host.Dump()).Player()["isDead"].get<bool>()) << "a moment to see what happened";
    host.RunFrames(150);
    SceneDump again = FindPlayer(host.Dump());
    ASSERT_FALSE(again.Player().is_null());
    EXPECT_FALSE(again.Player()["isDead"].get<bool>()) << "started again after the death";
    EXPECT_NEAR(again.Object("player")["position"][0].get<double>(), 2.1, 1e-3) << "back at the start";

    SceneObject* player = host.engine().Find("Player");
    ASSERT_NE(player, nullptr);
    player->transform().SetPosition({4.f, 1.2f, 0}); // somewhere else, alive
    host.RunFrames(75);                              // Enter goes down in frame 400
    EXPECT_NEAR(FindPlayer(host.Dump()).Object("player")["position"][0].get<double>(), 2.1, 1e-3) << "Enter starts again";
}

} // namespace
