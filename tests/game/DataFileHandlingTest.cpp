#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

#include "game/BestRuns.hpp"
#include "game/BestTimes.hpp"
#include "game/GameOptions.hpp"
#include "platform/services/StoreReviewClient.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

namespace fs = std::filesystem;

// Every small file the game reads and rewrites tells a file it cannot read
// (left where it is, never written over) from one that does not parse (kept
// aside under a numbered name), and never overwrites one it failed to keep aside.
namespace {
struct Kind {
    const char* file;
    std::function<void(const std::string& path)> loadAndSave; // the game reads the file, then saves
};

const Kind kKinds[] = {
    {QV::GameOptions::kFileName,
     [](const std::string&) {
         QV::GameOptions::Load();
         QV::GameOptions::current().musicVolume = 10;
         QV::GameOptions::Save();
         QV::GameOptions::current() = QV::GameOptions();
     }},
    {QV::BestTimes::kFileName, [](const std::string&) { QV::BestTimes::Submit(0, "Level1", 12.5); }},
    {QV::BestRuns::kFileName,
     [](const std::string&) {
         QV::BestRuns::Run run;
         run.seconds = 12.5;
         run.looks = {"player_run"};
         run.path.Append({{1, 1}, false, 0});
         QV::BestRuns::Load(0, "Level1");
         QV::BestRuns::Save(0, "Level1", run);
     }},
    {Preferences::kFileName,
     [](const std::string& path) {
         Preferences prefs(path);
         prefs.SetInt("result_gdpr_sdk", 1);
         prefs.Save();
     }},
    {StoreReviewClient::kRecordFileName,
     [](const std::string& path) { StoreReviewClient::RecordPrompt(path, "com.snarewood.game"); }},
};

std::string Slurp(const std::string& path) { return AtomicFile::Read(path).value_or("<unreadable>"); }
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class DataFileHandlingTest : public ::testing::TestWithParam<Kind> {
protected:
    DataFileHandlingTest() { QV::GameOptions::transient = false; }
    ~DataFileHandlingTest() override { QV::GameOptions::current() = QV::GameOptions(); }
    std::string Path() const { return folder.File(GetParam().file); }
    void LoadAndSave() { GetParam().loadAndSave(Path()); }

    TempDataFolder folder;
    LogCapture log;
};
} // namespace

TEST_P(DataFileHandlingTest, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver)
{
    // A folder in the file's place, and a link to an I/O error (reading one's
    // own memory at address 0 fails even for root).
    fs::create_directory(Path());
    Put(Path() + "/inside", "kept");
    LoadAndSave();
    EXPECT_EQ(Slurp(Path() + "/inside"), "kept");
    EXPECT_TRUE(log.Has(Log::Level::Error, {Path(), "cannot be read", "not saved over"}));
    EXPECT_FALSE(fs::exists(Path() + ".corrupt"));

    fs::remove_all(Path());
    fs::create_symlink("/proc/self/mem", Path());
    LoadAndSave();
    EXPECT_TRUE(fs::is_symlink(Path()));
    EXPECT_EQ(fs::read_symlink(Path()), "/proc/self/mem");
}

TEST_P(DataFileHandlingTest, AFileWithoutReadPermissionIsLeftAlone)
{
    Put(Path(), R"({"kept": true})");
    fs::permissions(Path(), fs::perms::none);
    if (::access(Path().c_str(), R_OK) == 0) GTEST_SKIP() << "root reads it anyway";
    LoadAndSave();
    fs::permissions(Path(), fs::perms::owner_all);
    EXPECT_EQ(Slurp(Path()), R"({"kept": true})");
}

TEST_P(DataFileHandlingTest, ADamagedFileIsKeptAsideUnderANewNumberedName)
{
    Put(Path() + ".corrupt", "an older damaged copy");
    Put(Path(), "{ not json");
    LoadAndSave();
    EXPECT_EQ(Slurp(Path() + ".corrupt"), "an older damaged copy");
    EXPECT_EQ(Slurp(Path() + ".corrupt.2"), "{ not json");
    EXPECT_TRUE(log.Has(Log::Level::Error, {Path(), "damaged", ".corrupt.2"}));
    EXPECT_NE(Slurp(Path()), "{ not json") << "saving is safe once the damaged file is aside";
}

TEST_P(DataFileHandlingTest, ADamagedFileThatCannotBeKeptAsideIsNotOverwritten)
{
    Put(Path() + ".corrupt", "1");
    for (int copy = 2; copy <= AtomicFile::kMaxKeptAside; ++copy) Put(Path() + ".corrupt." + std::to_string(copy), "");
    Put(Path(), "{ not json");
    LoadAndSave();
    LoadAndSave();
    EXPECT_EQ(Slurp(Path()), "{ not json");
    EXPECT_EQ(log.Count(Log::Level::Error, "could not be kept aside"), 1) << "said once";
}

// A save that runs out of disk leaves the previous file whole and no temp
// file behind: first with an injected failure, then on a small disk that
// really is full, where the machine allows one.
TEST_P(DataFileHandlingTest, AFullDiskLeavesThePreviousFileWhole)
{
    Put(Path(), "{}");
    AtomicFile::failWritesAfterForTests = 3;
    LoadAndSave();
    AtomicFile::failWritesAfterForTests = -1;
    EXPECT_EQ(Slurp(Path()), "{}");
    for (const auto& e : fs::directory_iterator(folder.Path()))
        EXPECT_NE(e.path().extension(), AtomicFile::kTempSuffix) << e.path();
}

TEST_P(DataFileHandlingTest, ASmallDiskThatIsFullLeavesThePreviousFileWhole)
{
    if (::mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a small disk here";
    Put(Path(), "{}");
    // Fill what is left.
    {
        std::ofstream filler(folder.File("filler"), std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler; ++i) filler << block;
    }
    LoadAndSave();
    const std::string after = Slurp(Path());
    bool tempLeft = false;
    for (const auto& e : fs::directory_iterator(folder.Path())) tempLeft |= e.path().extension() == AtomicFile::kTempSuffix;
    ::umount(folder.Path().c_str());
    EXPECT_EQ(after, "{}");
    EXPECT_FALSE(tempLeft);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, DataFileHandlingTest, ::testing::ValuesIn(kKinds), [](const ::testing::TestParamInfo<Kind>& p) {
    std::string name = p.param.file;
    return name.substr(0, name.find('.'));
});
