#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/AnalyticsLog.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

namespace {
std::string Slurp(const std::string& path) { return AtomicFile::Read(path).value_or(""); }

// Lines of the log that are whole JSON objects.
int WholeLines(const std::string& text)
{
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (!nlohmann::json::parse(line, nullptr, false).is_discarded()) ++n;
    return n;
}

class AnalyticsLogTest : public ::testing::Test {
protected:
    ~AnalyticsLogTest() override { AtomicFile::failWritesAfterForTests = -1; }
    bool Event() { return AnalyticsLog::Append(AnalyticsLog::kPlatformChannel, "level_start", {{"level_index", 1}}); }

    TempDataFolder folder;
    LogCapture log;
};
} // namespace

// A full disk cuts a line short: the failure is logged once, and the next
// line that fits starts on a line of its own, so only the torn one is lost.
TEST_F(AnalyticsLogTest, AFullDiskLosesOnlyTheTornLineAndSaysSoOnce)
{
    ASSERT_TRUE(Event());
    AtomicFile::failWritesAfterForTests = 20; // bytes: part of the next line
    EXPECT_FALSE(Event());
    EXPECT_FALSE(Event());
    EXPECT_FALSE(Event());
    AtomicFile::failWritesAfterForTests = -1;
    ASSERT_TRUE(Event());
    ASSERT_TRUE(Event());
    EXPECT_EQ(log.Count(Log::Level::Warning, "Analytics: "), 1);
    EXPECT_EQ(WholeLines(Slurp(AnalyticsLog::Path())), 3);
}

// The same on a real file system that fills up, where the machine allows one.
TEST_F(AnalyticsLogTest, ASmallDiskThatFillsUpKeepsEveryLineWhole)
{
    const std::string disk = folder.File("disk");
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=8k") != 0) GTEST_SKIP() << "cannot mount a small disk here";
    const std::string path = disk + "/analytics.jsonl";
    int appended = 0;
    std::string error; // a full disk is the point here
    for (int i = 0; i < 400; ++i)
        if (AtomicFile::AppendLine(path, R"({"event":"level_start","parameters":{"level_index":1},"n":)" + std::to_string(i) + "}", error))
            ++appended;
    std::string text = Slurp(path);
    ::umount(disk.c_str());
    EXPECT_GT(appended, 0);
    EXPECT_LT(appended, 400) << "the disk filled up";
    EXPECT_EQ(WholeLines(text), appended);
}

// A file that does not end in a newline (torn by an earlier run) gets one
// before the next line.
TEST_F(AnalyticsLogTest, ALineAfterATornOneStartsOnItsOwnLine)
{
    std::ofstream(AnalyticsLog::Path()) << R"({"channel":"platform","event":"level_st)";
    ASSERT_TRUE(Event());
    const std::string text = Slurp(AnalyticsLog::Path());
    EXPECT_EQ(WholeLines(text), 1);
    EXPECT_EQ(text.back(), '\n');
}
