#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.hpp"
#include "motion/MotionComponents.hpp"
#include "platform/core/Log.hpp"

namespace {

using Json = nlohmann::json;

// The Player component and the position of the scene object "player" in a dump.
struct DumpedPlayer {
    Json object;
    Json player;
};

DumpedPlayer FindPlayer(const std::string& dump)
{
    Json root = Json::parse(dump);
    for (auto& o : root["objects"]) {
        if (o.value("id", "") != "player") continue;
        for (auto& c : o["components"])
            if (c["type"] == "Player") return {o, c};
    }
    return {};
}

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

    DumpedPlayer p = FindPlayer(host.Dump());
    ASSERT_FALSE(p.player.is_null()) << "no Player in the dump";
    EXPECT_FALSE(p.player["isDead"].get<bool>());
    const Json& pos = p.object["position"];
    EXPECT_GT(pos[0].get<double>(), 7.2) << "did not clear the gap";
    EXPECT_LT(pos[0].get<double>(), 8.4) << "ran on to the springy ground";
    EXPECT_NEAR(pos[1].get<double>(), 1.2, 1e-3) << "not standing on the ground";
    EXPECT_EQ(p.player["velocity"][1].get<double>(), 0);
    EXPECT_EQ(p.object["layer"], "Player");
}

TEST_F(PlaygroundScenarioTest, RunningIntoTheGapKills)
{
    std::string error;
    ASSERT_TRUE(host.SetInputScriptText("10 down Right\n", error)) << error;
    host.RunFrames(180);

    DumpedPlayer p = FindPlayer(host.Dump());
    ASSERT_FALSE(p.player.is_null());
    EXPECT_TRUE(p.player["isDead"].get<bool>());
    EXPECT_EQ(p.object["layer"], "Trigger");
}

} // namespace
