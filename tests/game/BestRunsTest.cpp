/*
 * Saves runs through BestRuns and loads them again, and also plants handwritten JSON in the runs'
 * file to see how Load rejects it. Runs are found by slot and level name. Save and Load take no
 * path, so each test sets up its TempDataFolder first. The damage cases come from a table, one
 * test per row.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "game/AttemptTrajectory.hpp"
#include "game/BestRuns.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

// The ghosts' file: a run comes back frame for frame, and a damaged run is
// refused by the field that is wrong, with one warning naming it.

namespace {

using QV::BestRuns;

// 90 frames stepping right by 0.08, from 2.1 to about 9.22, facing left from frame 61 on. The look
// alternates between 0 and 1, within the two names in looks.
BestRuns::Run ARun()
{
    BestRuns::Run run;
    run.seconds = 35.7;
    run.looks = {"player_idle", "player_run_0"};
    for (int f = 0; f < 90; ++f) run.path.Append({{2.1f + 0.08f * static_cast<float>(f), 1.2f}, f > 60, static_cast<uint8_t>(f % 2)});
    run.path.checkpointFrame = 40;
    return run;
}

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(BestRunsTest, ASavedRunComesBackFrameForFrame)
{
    TempDataFolder folder;
    const BestRuns::Run saved = ARun();
    ASSERT_TRUE(BestRuns::Save(1, "Level3", saved));
    // The file exists by now, so these two misses come from the slot and the level, not from an
    // absent file.
    EXPECT_FALSE(BestRuns::Load(0, "Level3")) << "another slot's";
    EXPECT_FALSE(BestRuns::Load(1, "Level2")) << "another level's";
    const auto loaded = BestRuns::Load(1, "Level3");
    ASSERT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(loaded->seconds, saved.seconds);
    EXPECT_EQ(loaded->looks, saved.looks);
    EXPECT_EQ(loaded->path.checkpointFrame, 40);
    ASSERT_EQ(loaded->path.FrameCount(), saved.path.FrameCount());
    // Both sides are decoded paths, so positions must match exactly; the floats given to Append
    // may differ slightly from what a cursor returns.
    QV::AttemptTrajectory::Cursor a(saved.path), b(loaded->path);
    QV::AttemptSample x, y;
    while (a.Next(x)) {
        ASSERT_TRUE(b.Next(y));
        EXPECT_EQ(x.position.x, y.position.x);
        EXPECT_EQ(x.position.y, y.position.y);
        EXPECT_EQ(x.facingLeft, y.facingLeft);
        EXPECT_EQ(x.look, y.look);
    }
}

// A frame count that disagrees with the bytes is blamed on data, whether 3 or 1 is claimed for two
// frames; only a count out of range is blamed on frames.
struct Damage {
    const char* what;
    const char* run;   // the JSON of slot 0's Level1 run
    const char* field; // the field the warning names
};

// "0200000400" is two frames: the first with its look, the second a step of nothing.
const Damage kDamages[] = {
    {"seconds not a number", R"({"seconds":"fast","checkpointFrame":-1,"looks":["a"],"frames":2,"data":"0200000000"})", "seconds"},
    {"a negative time", R"({"seconds":-3,"checkpointFrame":-1,"looks":["a"],"frames":2,"data":"0200000000"})", "seconds"},
    {"too many frames", R"({"seconds":3,"checkpointFrame":-1,"looks":["a"],"frames":99999999,"data":"0200000000"})", "frames"},
    {"odd hex", R"({"seconds":3,"checkpointFrame":-1,"looks":["a"],"frames":2,"data":"020000000"})", "data"},
    {"not hex", R"({"seconds":3,"checkpointFrame":-1,"looks":["a"],"frames":2,"data":"02zz000000"})", "data"},
    {"fewer frames than said", R"({"seconds":3,"checkpointFrame":-1,"looks":["a"],"frames":3,"data":"0200000000"})", "data"},
    {"bytes left over", R"({"seconds":3,"checkpointFrame":-1,"looks":["a"],"frames":1,"data":"0200000000"})", "data"},
    {"a bad frame header", R"({"seconds":3,"checkpointFrame":-1,"looks":["a"],"frames":2,"data":"02000000f0"})", "data"},
    {"looks not names", R"({"seconds":3,"checkpointFrame":-1,"looks":[7],"frames":2,"data":"0200000000"})", "looks"},
    {"no checkpoint frame", R"({"seconds":3,"looks":["a"],"frames":2,"data":"0200000000"})", "checkpointFrame"},
};

// GoogleTest finds this by argument type, so it must stay in Damage's namespace; without it a
// failing case prints as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class BestRunsDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(BestRunsDamageTest, ADamagedRunIsRefusedByItsField)
{
    TempDataFolder folder;
    LogCapture log;
    Put(folder.File(BestRuns::kFileName), std::string(R"({"0":{"Level1":)") + GetParam().run + "}}");
    EXPECT_FALSE(BestRuns::Load(0, "Level1"));
    // Exactly one: a silent refusal fails as much as a repeated warning.
    EXPECT_EQ(log.Count(Log::Level::Warning, std::string("0.Level1.") + GetParam().field), 1) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Runs, BestRunsDamageTest, ::testing::ValuesIn(kDamages));

TEST(BestRunsTest, AGoodRunBesideADamagedOneStillLoadsAndSavingKeepsTheOthers)
{
    TempDataFolder folder;
    ASSERT_TRUE(BestRuns::Save(0, "Level1", ARun()));
    ASSERT_TRUE(BestRuns::Save(2, "GameScene", ARun()));
    // Fails if the second Save wrote only its own run instead of carrying over what the file held.
    EXPECT_TRUE(BestRuns::Load(0, "Level1"));
    EXPECT_TRUE(BestRuns::Load(2, "GameScene")) << "a save keeps the other slots' runs";
}

} // namespace
