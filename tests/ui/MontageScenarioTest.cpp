#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "game/GameOptions.hpp"
#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/InputEvent.hpp"
#include "support/TempDataFolder.hpp"
#include "ui/MontageReplay.hpp"
#include "support/SeededQuietTest.hpp"

// Level 1 played by a script that dies three ways and then finishes: the
// montage at the end portal shows the four tries, the way they ended, and
// plays the same way on every replay.

namespace {

constexpr const char* kDeaths = SNW_ASSET_DIR "/../tests/ui/scenes/Level1ThreeDeaths.txt";
constexpr const char* kSolution = SNW_ASSET_DIR "/solutions/Level1.txt";
constexpr int kSeed = 1;
constexpr long long kLongestRun = 12000; // frames: the script's end portal comes well before

// The three deaths, then Level 1's own solution shifted to start at the last
// restart, so the finish follows the level when its solution is re-recorded.
std::string ThreeDeathsThenTheSolution()
{
    std::ifstream deaths(kDeaths), solution(kSolution);
    std::stringstream out;
    long long lastFrame = 0;
    for (std::string line; std::getline(deaths, line);) {
        std::istringstream words(line);
        long long frame = 0;
        if (words >> frame) lastFrame = frame;
        out << line << '\n';
    }
    for (std::string line; std::getline(solution, line);) {
        std::istringstream words(line);
        long long frame = 0;
        std::string rest;
        if (!(words >> frame)) continue; // comments
        std::getline(words, rest);
        out << frame + lastFrame << rest << '\n';
    }
    return out.str();
}

struct Ghost {
    std::string outcome, cause;
    double endX = 0;
};

class MontageScenarioTest : public SeededQuietTest<kSeed> {
protected:

    // Plays the script until the montage appears; false when it never does.
    static bool RunToMontage(GameHost& host)
    {
        std::string error;
        EXPECT_TRUE(host.LoadScene("Level1", error)) << error;
        EXPECT_TRUE(host.SetInputScriptText(ThreeDeathsThenTheSolution(), error)) << error;
        for (long long f = 0; f < kLongestRun; ++f) {
            if (host.engine().FindObjectOfType<QV::MontageReplay>()) {
                host.RunFrames(1); // its first frame builds the tries
                return true;
            }
            host.RunFrames(1);
        }
        return false;
    }

    static std::vector<Ghost> Ghosts(const nlohmann::json& dump)
    {
        std::vector<Ghost> out;
        for (const auto& o : dump["objects"])
            for (const auto& c : o["components"])
                if (c["type"] == "MontageGhost")
                    out.push_back({c["outcome"].get<std::string>(), c["cause"].get<std::string>(),
                                   c["endPosition"][0].get<double>()});
        return out;
    }

    TempDataFolder folder_;
};

TEST_F(MontageScenarioTest, ThreeDeathsAndAFinishAreFourTriesEndingWhereTheyEnded)
{
    GameHost host({});
    ASSERT_TRUE(RunToMontage(host)) << "the end portal starts the montage";
    const nlohmann::json dump = nlohmann::json::parse(host.Dump());
    const std::vector<Ghost> ghosts = Ghosts(dump);
    ASSERT_EQ(ghosts.size(), 4u);

    struct Expected {
        const char* outcome;
        const char* cause;
        double x; // units: where the try ended in Level 1
    };
    const Expected expected[] = {
        {"died", "RoundGoomba", 34.1}, // the first walker
        {"died", "fall", 49.0},        // into the narrow pit
        {"died", "Spikes", 71.8},      // the thorns past the log
        {"finished", "", 411.4},       // into the end portal
    };
    for (size_t i = 0; i < ghosts.size(); ++i) {
        SCOPED_TRACE("try " + std::to_string(i + 1));
        EXPECT_EQ(ghosts[i].outcome, expected[i].outcome);
        EXPECT_EQ(ghosts[i].cause, expected[i].cause);
        EXPECT_NEAR(ghosts[i].endX, expected[i].x, 0.3);
    }
    // Drawn only: nothing of the montage can touch the level.
    for (const auto& o : dump["objects"]) {
        if (!o["name"].get<std::string>().starts_with("Try ")) continue;
        for (const auto& c : o["components"])
            EXPECT_EQ(c["type"].get<std::string>().find("Collider"), std::string::npos) << o["name"];
    }
}

TEST_F(MontageScenarioTest, AReplayOfTheVisitPlaysTheSameMontageFrameForFrame)
{
    constexpr long long kFramesIntoMontage[] = {1, 200, 600};
    std::vector<std::string> runs[2];
    for (auto& dumps : runs) {
        TempDataFolder folder;
        GameHost host({});
        ASSERT_TRUE(RunToMontage(host));
        long long at = 0;
        for (long long f : kFramesIntoMontage) {
            host.RunFrames(f - at);
            at = f;
            dumps.push_back(host.Dump());
        }
    }
    for (size_t i = 0; i < runs[0].size(); ++i) EXPECT_EQ(runs[0][i], runs[1][i]) << "dump " << i;
}

TEST_F(MontageScenarioTest, AKeySkipsItAndTheNextLevelLoads)
{
    GameHost host({});
    ASSERT_TRUE(RunToMontage(host));
    host.RunFrames(30);
    InputEvent press;
    press.key = Key::Confirm;
    host.Queue(press);
    host.RunFrames(3);
    EXPECT_EQ(host.engine().sceneName(), "Level2");
}

TEST_F(MontageScenarioTest, TurnedOffTheEndPortalGoesStraightOn)
{
    GameHost host({}); // it starts from the default options
    QV::GameOptions::current().montage = false;
    std::string error;
    ASSERT_TRUE(host.LoadScene("Level1", error)) << error;
    ASSERT_TRUE(host.SetInputScriptText(ThreeDeathsThenTheSolution(), error)) << error;
    bool sawMontage = false;
    for (long long f = 0; f < kLongestRun && host.engine().sceneName() == "Level1"; ++f) {
        sawMontage = sawMontage || host.engine().FindObjectOfType<QV::MontageReplay>() != nullptr;
        host.RunFrames(1);
    }
    QV::GameOptions::current() = QV::GameOptions();
    EXPECT_FALSE(sawMontage);
    EXPECT_EQ(host.engine().sceneName(), "Level2");
}

} // namespace
