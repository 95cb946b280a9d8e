#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "camera/FollowTarget.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/Random.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/LevelController.hpp"

// What a careless player does in a segment, and that the trap answers it:
// each case pins a short course, plays a script and expects a death where
// the trap is (never a fall for ever) within its frames.

namespace {

const std::string kAssets = SNW_ASSET_DIR;
constexpr int kSeed = 1;

// A solution without its last line (the stop past the segment's end), so
// the player runs on into the next segment.
std::string RunningOnAfter(const std::string& segment)
{
    std::ifstream in(kAssets + "/solutions/" + segment + ".txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    if (!lines.empty()) lines.pop_back();
    std::string text;
    for (const std::string& l : lines) text += l + '\n';
    return text;
}

struct CarelessCase {
    const char* name;
    std::vector<std::string> course;
    std::string script;
    long long frames;
};

void PrintTo(const CarelessCase& c, std::ostream* os) { *os << c.name; }

std::vector<CarelessCase> Cases()
{
    return {
        // Hops onto the hot stone and stays: a landing fires it like any entry.
        {"StandingOnTheHotStone", {"Trap_06"}, "5 down Right\n226 down Up\n228 up Up\n254 up Right\n", 400},
        // The climb's scrolling ends with its segment, so the next pits kill.
        {"MissingTheStepAfterTheClimb", {"Trap_05", "Trap_25"}, RunningOnAfter("Trap_05"), 700},
        {"WalkingIntoTheLidPitAfterTheClimb", {"Trap_05", "Trap_26"}, RunningOnAfter("Trap_05"), 700},
        // Jumps the rolled-up pill-bug instead of bowling it: the beetles meet you in the tunnel.
        {"LeavingTheBallAndEnteringTheAlley", {"Trap_12"}, "5 down Right\n212 down Up\n232 up Up\n", 500},
        // Follows the beetle into the low tunnel: it turns round there.
        {"FollowingTheBeetleIntoTheTunnel", {"Trap_16"}, "5 down Right\n", 500},
    };
}

class CarelessPlayTest : public ::testing::TestWithParam<CarelessCase> {
protected:
    void SetUp() override
    {
        QV::GameState::SetSeedOverride(kSeed);
        Random::InitState(kSeed);
        Snarewood::LevelController::pinnedOrder = GetParam().course;
    }
    void TearDown() override
    {
        Snarewood::LevelController::pinnedOrder.clear();
        QV::GameState::ClearSeedOverride();
    }
    TempDataFolder folder_;
    LogCapture log_;
};

TEST_P(CarelessPlayTest, TheTrapKills)
{
    const CarelessCase& c = GetParam();
    GameHost host({});
    std::string error;
    ASSERT_TRUE(host.LoadScene("GameScene", error)) << error;
    ASSERT_TRUE(host.SetInputScriptText(c.script, error)) << error;
    auto* player = host.engine().FindObjectOfType<QV::Player>();
    ASSERT_NE(player, nullptr);
    long long frame = 0;
    for (; frame < c.frames && !player->isDead; ++frame) host.RunFrame();
    const Vector3 at = player->transform().position();
    EXPECT_TRUE(player->isDead) << c.name << ": alive after " << frame << " frames at (" << at.x << ", " << at.y
                                << ")";
    EXPECT_GT(at.y, -6) << "died in the pit, not after a long fall";
    if (auto* follow = QV::FollowTarget::OfMainCamera()) {
        EXPECT_FALSE(follow->scrollVertically);
    }
}

INSTANTIATE_TEST_SUITE_P(Course, CarelessPlayTest, ::testing::ValuesIn(Cases()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
