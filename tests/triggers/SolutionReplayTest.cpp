#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/SolutionRun.hpp"
#include "platform/input/InputScript.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

// Every trap segment keeps a solution script in assets/solutions/ that plays
// it to its end alive: the course pinned so the segment comes right after
// the opening one, a fresh data folder, and the script's last event + 120
// frames. A level's script plays the level from its first frame into its end
// portal: the portal's fade loads the next level and the slot records it.
// Nobody presses a key on the exact frame: each script must still finish with
// the whole of it shifted by up to two frames either way, on ten seeds.

namespace {

const std::string kAssets = SNW_ASSET_DIR;
constexpr long long kShifts[] = {-2, -1, 0, 1, 2}; // frames the whole script moves
constexpr int kSeeds = 10;                         // seeds 1 .. kSeeds

struct SolutionCase {
    SolutionTarget target;
    std::string problem; // a case that could not be set up fails instead of going missing
};

void PrintTo(const SolutionCase& c, std::ostream* os) { *os << c.target.name << " in " << c.target.scene; }

std::vector<SolutionCase> CourseCases()
{
    std::vector<SolutionTarget> targets;
    std::string error;
    if (!SolutionRun::CourseTargets(kAssets, targets, error)) return {{{"CourseScene", "GameScene", {}, 0, "", 0}, error}};
    std::vector<SolutionCase> cases;
    for (const SolutionTarget& t : targets) cases.push_back({t, ""});
    return cases;
}

std::vector<SolutionCase> LevelCases()
{
    std::vector<SolutionCase> cases;
    for (const SolutionTarget& t : SolutionRun::LevelTargets()) cases.push_back({t, ""});
    return cases;
}

class SolutionReplayTest : public ::testing::TestWithParam<SolutionCase> {
protected:
    LogCapture log_;
};

TEST_P(SolutionReplayTest, ReachesTheEndAliveShiftedTwoFramesEitherWayOnTenSeeds)
{
    const SolutionTarget& target = GetParam().target;
    ASSERT_TRUE(GetParam().problem.empty()) << GetParam().problem;
    const std::string path = SolutionRun::ScriptPath(kAssets, target);
    ASSERT_TRUE(std::filesystem::exists(path)) << target.name << " has no solution script: expected " << path;
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(path, error)) << error;

    std::ostringstream failures;
    int failed = 0;
    for (long long shift : kShifts) {
        const std::string text = SolutionRun::Retimed(script, shift);
        for (int seed = 1; seed <= kSeeds; ++seed) {
            TempDataFolder folder;
            SolutionRun::Outcome out;
            ASSERT_TRUE(SolutionRun::Play(target, text, seed, out, error)) << target.name << ": " << error;
            if (out.finished) continue;
            if (failed++ < 3) failures << "\n  shifted " << shift << ", seed " << seed << ": " << out.Describe(target);
        }
    }
    EXPECT_EQ(log_.Count(Log::Level::Warning, "no segment named"), 0)
        << target.name << ": the course has no segment of that name to pin";
    EXPECT_EQ(failed, 0) << path << " fails " << failed << " of " << std::size(kShifts) * kSeeds
                         << " runs, among them:" << failures.str();
}

std::string CaseName(const ::testing::TestParamInfo<SolutionCase>& param) { return param.param.target.name; }

INSTANTIATE_TEST_SUITE_P(Course, SolutionReplayTest, ::testing::ValuesIn(CourseCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Levels, SolutionReplayTest, ::testing::ValuesIn(LevelCases()), CaseName);

// Moving one input with the rest held still is how the difficulty table
// measures a window: the release moves with its press and the script stays
// in frame order.
TEST(SolutionRunTest, RetimingMovesAPressWithItsReleaseAndKeepsFrameOrder)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("5 down Right\n20 down Up\n30 up Up\n40 down Up\n50 up Up\n", "test", error)) << error;
    EXPECT_EQ(SolutionRun::Retimed(script, -10), "1 down Right\n10 down Up\n20 up Up\n30 down Up\n40 up Up\n");
    EXPECT_EQ(SolutionRun::Retimed(script, 0, 1, 25), "5 down Right\n40 down Up\n45 down Up\n50 up Up\n55 up Up\n");
}

} // namespace
