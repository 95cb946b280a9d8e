#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/InputScript.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/LevelController.hpp"

// Every trap segment keeps a solution script in assets/solutions/ that plays
// it to its end alive. Each one is replayed here the way the command line
// does it: the course pinned so the segment comes right after the opening
// one, seed 1, a fresh data folder, and the script's last event + 120 frames.
// A level's script plays the level from its first frame into its end portal:
// the portal's fade loads the next level and the slot records the level done.

namespace {

using Json = nlohmann::json;

constexpr int kSeed = 1;
constexpr long long kFramesAfterLastEvent = 120; // 2 s to land and settle
constexpr int kPointsForOpeningAndSegment = 2;
const std::string kAssets = SNW_ASSET_DIR;
const std::string kCourseScene = "GameScene";

// One scene replayed with one solution. A level's case (LevelCase) names
// the scene its end portal loads; `problem` turns a case that could not be
// set up into a failure instead of a missing test.
struct SolutionCase {
    std::string name;                // test name and solution file stem
    std::string scene;               // the scene the solution plays
    std::vector<std::string> course; // segments pinned to open the course
    int minScore = 0;                // GameState's current_score at the end
    std::string problem;
    std::string nextScene;           // a level: the scene loaded after its end portal
    int levelsDone = 0;              // a level: the slot's level at the end, at least
};

void PrintTo(const SolutionCase& c, std::ostream* os) { *os << c.name << " in " << c.scene; }

std::string SolutionPath(const SolutionCase& c) { return kAssets + "/solutions/" + c.name + ".txt"; }

bool ReadJson(const std::string& path, Json& out, std::string& problem)
{
    std::ifstream in(path);
    if (!in) {
        problem = "cannot read " + path;
        return false;
    }
    out = Json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        problem = path + " is not valid JSON";
        return false;
    }
    return true;
}

// The name a scene object gets: its own, else its template's object's.
std::string ObjectName(const Json& object, std::string& problem)
{
    if (object.contains("name")) return object["name"];
    if (!object.contains("template")) return object.value("id", "");
    std::string path = kAssets + "/templates/" + object["template"].get<std::string>() + ".json";
    Json t;
    if (!ReadJson(path, t, problem)) return "";
    return t["object"].value("name", object["template"].get<std::string>());
}

// The numbered segments of the course: every entry of the course's `traps`
// after the opening segment, in the order the scene lists them.
std::vector<SolutionCase> CourseCases()
{
    std::string path = kAssets + "/scenes/" + kCourseScene + ".json";
    auto broken = [&](const std::string& problem) {
        return std::vector<SolutionCase>{{"CourseScene", kCourseScene, {}, 0, problem, "", 0}};
    };
    Json scene;
    std::string problem;
    if (!ReadJson(path, scene, problem)) return broken(problem);

    std::map<std::string, const Json*> byId;
    const Json* traps = nullptr;
    for (const Json& o : scene["objects"]) {
        if (o.contains("id")) byId["@" + o["id"].get<std::string>()] = &o;
        if (!o.contains("components")) continue;
        for (const Json& c : o["components"])
            if (c.value("type", "") == "LevelController" && c.contains("traps")) traps = &c["traps"];
    }
    if (!traps || traps->size() < 2) return broken(path + ": no LevelController with numbered segments in 'traps'");

    std::vector<SolutionCase> cases;
    for (size_t i = 1; i < traps->size(); ++i) {
        std::string ref = (*traps)[i];
        auto it = byId.find(ref);
        if (it == byId.end()) return broken(path + ": object 'Course', field 'traps' names no object " + ref);
        std::string name = ObjectName(*it->second, problem);
        if (name.empty()) return broken(problem.empty() ? path + ": " + ref + " has no name" : problem);
        cases.push_back({name, kCourseScene, {name}, kPointsForOpeningAndSegment, "", "", 0});
    }
    return cases;
}

// Level n (1 to 5) played by assets/solutions/Leveln.txt.
SolutionCase LevelCase(int n)
{
    const std::string name = QV::GameState::SceneForLevel(n - 1);
    return {name, name, {}, 0, "", QV::GameState::SceneForLevel(n), n};
}

// The levels with a solution; one line a level.
std::vector<SolutionCase> LevelCases()
{
    return {
        LevelCase(1),
        LevelCase(2),
        LevelCase(3),
        LevelCase(4),
        LevelCase(5),
    };
}

// What a replay ends with.
struct Outcome {
    int score = 0;
    bool alive = false;
    float x = 0, y = 0;
    long long frames = 0;
    std::string scene;  // the scene running (or loading) at the end
    int slotLevel = 0;  // the slot's unlocked level at the end
};

class SolutionReplayTest : public ::testing::TestWithParam<SolutionCase> {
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

    // Replays `path` on `scene` for its last event frame + 120 frames.
    static bool Replay(const std::string& scene, const std::string& path, Outcome& out, std::string& error)
    {
        InputScript script;
        if (!script.Load(path, error)) return false;
        out.frames = script.LastFrame() + kFramesAfterLastEvent;

        GameHost host({});
        if (!host.LoadScene(scene, error) || !host.SetInputScript(path, error)) return false;
        host.RunFrames(out.frames);

        if (QV::GameState::instance) {
            out.score = QV::GameState::instance->current_score;
            out.slotLevel = QV::GameState::instance->currentSlot().level;
        }
        out.scene = host.engine().sceneName();
        auto players = host.engine().FindObjectsOfType<QV::Player>();
        if (players.empty()) {
            // The last level's portal leads to the menu, which has no player.
            if (out.scene != scene) return true;
            error = scene + ": no Player left at the end of the replay";
            return false;
        }
        out.alive = !players.front()->isDead;
        Vector3 at = players.front()->transform().position();
        out.x = at.x;
        out.y = at.y;
        return true;
    }

    TempDataFolder folder_;
    LogCapture log_;
};

TEST_P(SolutionReplayTest, ReachesTheEndAlive)
{
    const SolutionCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.problem;
    std::string path = SolutionPath(c);
    ASSERT_TRUE(std::filesystem::exists(path)) << c.name << " has no solution script: expected " << path;

    Outcome out;
    std::string error;
    ASSERT_TRUE(Replay(c.scene, path, out, error)) << c.name << ": " << error;
    ASSERT_EQ(log_.Count(Log::Level::Warning, "no segment named"), 0)
        << c.name << ": the course has no segment of that name to pin";

    std::ostringstream where;
    where << c.name << " after " << out.frames << " frames of " << path << ": score " << out.score << " (needs "
          << c.minScore << "), player " << (out.alive ? "alive" : "dead") << " at (" << out.x << ", " << out.y << ")";
    if (!c.nextScene.empty()) {
        // A player who died in the level never reaches the portal: the level stays.
        where << ", scene " << out.scene << " (needs " << c.nextScene << "), slot level " << out.slotLevel
              << " (needs " << c.levelsDone << ")";
        EXPECT_TRUE(out.scene == c.nextScene && out.slotLevel >= c.levelsDone) << where.str();
        return;
    }
    EXPECT_TRUE(out.score >= c.minScore && out.alive) << where.str();
}

std::string CaseName(const ::testing::TestParamInfo<SolutionCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Course, SolutionReplayTest, ::testing::ValuesIn(CourseCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Levels, SolutionReplayTest, ::testing::ValuesIn(LevelCases()), CaseName);

} // namespace
