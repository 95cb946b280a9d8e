/*
 * Feeds handwritten JSON-lines logs to the summary and checks both the counts it keeps and the
 * text it prints. Each test writes one log into its own temporary folder, lets Read fill the
 * counters, looks at them, then has Write turn the same object into a report. Read's complaints go
 * to a separate stream, so the report can be searched on its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/AnalyticsSummary.hpp"
#include "support/TempDataFolder.hpp"

TEST(AnalyticsSummaryTest, CountsThePlatformChannelPerLevelAndSegmentAndSkipsBrokenLines)
{
    TempDataFolder folder;
    const std::string path = folder.File("analytics.jsonl");
    // The unnamed stream closes at the end of this statement, so the log is complete before Read
    // opens it. The sdk start must not raise starts above 1.
    std::ofstream(path) << R"({"channel":"platform","event":"level_start","parameters":{"level_index":1}}
{"channel":"sdk","event":"level_start","parameters":{"level_name":"1"}}
{"channel":"platform","event":"level_fail","parameters":{"level_index":1}}
{"channel":"platform","event":"segment_fail","parameters":{"segment":"Trap_04"}}
not json at all
{"channel":"platform","event":"level_fail","parameters":{"level_index":1}}
{"channel":"platform","event":"segment_fail","parameters":{"segment":"Trap_04"}}
{"channel":"platform","event":"level_complete","parameters":{"level_index":1}}
)";
    QV::AnalyticsSummary s;
    std::ostringstream errors, out;
    ASSERT_TRUE(s.Read(path, errors));
    EXPECT_EQ(s.levels[1].starts, 1);
    EXPECT_EQ(s.levels[1].deaths, 2);
    EXPECT_EQ(s.levels[1].completions, 1);
    EXPECT_EQ(s.segmentDeaths["Trap_04"], 2);
    EXPECT_EQ(s.badLines, 1);
    // Lines count from 1, so the text that is not JSON is the fifth.
    EXPECT_NE(errors.str().find("line 5"), std::string::npos);
    s.Write(out);
    EXPECT_NE(out.str().find("Trap_04"), std::string::npos);
    EXPECT_FALSE(s.Read(folder.File("missing.jsonl"), errors));
}

// Lines of any shape never stop --stats; only levels that exist are counted,
// and each row is named as its level.
TEST(AnalyticsSummaryTest, OddLinesAreSkippedAndOnlyLevelsThatExistAreShownByName)
{
    TempDataFolder folder;
    const std::string path = folder.File("analytics.jsonl");
    // 2147483653 is past the largest 32-bit int, 2147483647, and 1.5 is not whole. Index 5 is
    // counted while 6 is not. The final line has no newline and must still count.
    std::ofstream(path) << R"({"channel":5,"event":"level_start","parameters":{"level_index":1}}
{"channel":["platform"],"event":"level_start","parameters":{"level_index":1}}
{"channel":"platform","event":"level_start","parameters":{"level_index":2147483653}}
{"channel":"platform","event":"level_start","parameters":{"level_index":-3}}
{"channel":"platform","event":"level_start","parameters":{"level_index":1.5}}
{"channel":"platform","event":"level_start","parameters":{"level_index":1e300}}
{"channel":"platform","event":"level_complete","parameters":{"level_index":5}}
{"channel":"platform","event":"level_start","parameters":{"level_index":6}}
{"channel":"platform","event":"segment_fail","parameters":{"segment":7}}
{"channel":"platform","event":5,"parameters":{}}
[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[
{"channel":"platform","event":"level_start","parameters":{"level_index":2}})";
    QV::AnalyticsSummary s;
    std::ostringstream errors, out;
    ASSERT_NO_THROW(ASSERT_TRUE(s.Read(path, errors)));
    // Checked before the lookups below, since a map's [] adds an absent key and would change the
    // size.
    ASSERT_EQ(s.levels.size(), 2u);
    EXPECT_EQ(s.levels[5].completions, 1);
    EXPECT_EQ(s.levels[2].starts, 1);
    EXPECT_EQ(s.badLines, 2);
    EXPECT_TRUE(s.segmentDeaths.empty());
    s.Write(out);
    EXPECT_NE(out.str().find("Level5"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Level2"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("Level6"), std::string::npos) << out.str();
}
