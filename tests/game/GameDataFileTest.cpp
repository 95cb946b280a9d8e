/*
 * Runs the save file code against a real temporary folder: what a load returns, what it leaves in
 * the record, what it logs and what stays on disk. The fixture holds the folder, a log capture and
 * the scramble key; tests write raw bytes at `path`, call LoadSaveData or SaveData, then compare
 * record, log and bytes. Scrambling is its own inverse, so one helper both builds input files and
 * reads saved ones. The load results differ in what happens to the file: Damaged moves it aside,
 * while Held and Failed leave it in place.
 */
#include <gtest/gtest.h>

#include "game/GameDataFile.hpp"
#include "game/GameDataJson.hpp"
#include "game/Utf16Text.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "support/LogCapture.hpp"
#include "platform/storage/Settings.hpp"
#include "support/TempDataFolder.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using QV::GameData;
using QV::GameDataFile;
using QV::GameDataJson;
using QV::SaveSlot;
using Result = GameDataFile::LoadResult;
namespace fs = std::filesystem;

namespace {
// Both ends are inclusive. UTF-8 has no valid form for a lone surrogate, so a key that moved
// ordinary text into this range would produce text that cannot be stored.
constexpr char16_t kSurrogateFirst = 0xD800;
constexpr char16_t kSurrogateLast = 0xDFFF;

// A GameData that was only constructed has no slots, so the tests start from an initialized one
// with its three empty slots.
GameData NewRecord()
{
    GameData data;
    data.Initialize();
    return data;
}

// A file that cannot be read yields a marker text, so a comparison fails with a readable message
// instead of dereferencing an empty optional.
std::string ReadBytes(const std::string& path) { return AtomicFile::Read(path).value_or("<missing>"); }
// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next line of a test runs.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
} // namespace

class GameDataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::OverridePath("");
        // Checked before the dereference below; without a key no test of this fixture could build
        // or read a file.
        ASSERT_TRUE(GameDataFile::SaveKey());
        key = *GameDataFile::SaveKey();
    }
    // The override outlives a test object, and one test points it into its own temporary folder,
    // so it is replaced here before the next test.
    void TearDown() override { Settings::OverridePath(""); }

    std::string Scramble(const std::string& text) const { return GameDataFile::EncryptDecrypt(text, key); }
    // If the file is missing this unscrambles the marker text, which then fails to match the
    // expected JSON.
    std::string FileJson() const { return Scramble(ReadBytes(path)); }
    // Index of the first log line containing `text`, or -1.
    int LineIndex(const std::string& text) const
    {
        for (size_t i = 0; i < log.lines.size(); ++i)
            if (log.lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    TempDataFolder folder;
    LogCapture log;
    // Built from `folder`, so it has to be declared after it.
    std::string path = folder.File("gameData.bin");
    int key = 0;
};

TEST_F(GameDataFileTest, FirstLaunchCreatesScrambledDefaultsWithLogInOrder)
{
    GameData data;
    EXPECT_EQ(GameDataFile::LoadSaveData(data), Result::Created);
    EXPECT_EQ(data, NewRecord());

    const int missing = LineIndex("GameData file does not exist! Creating default game data...");
    const int saving = LineIndex("Saving data to persistent store.");
    const int exists = LineIndex("GameData file exists! (" + path + ")");
    const int done = LineIndex("Done.");
    // Only the first index needs this check. A line that was not found has index -1 and breaks the
    // rising chain below.
    ASSERT_GE(missing, 0);
    EXPECT_LT(missing, saving);
    EXPECT_LT(saving, exists);
    EXPECT_LT(exists, done);
    EXPECT_EQ(log.lines.back().text, NewRecord().ToString());
    EXPECT_EQ(log.Count(Log::Level::Error), 0u);

    EXPECT_EQ(FileJson(), GameDataJson::ToJson(NewRecord()));
    EXPECT_EQ(ReadBytes(path).find("saveSlots"), std::string::npos) << "stored unscrambled";
}

TEST_F(GameDataFileTest, SavedRecordLoadsBackIncludingLivesBelowZero)
{
    GameData data = NewRecord();
    data.saveSlots[1].Use();
    // Use() gives kStartLivesCount lives and the loop takes two more than that: with 5 lives, 7
    // deaths end at -2. Loading must not clamp the value to zero.
    for (int death = 0; death < QV::kStartLivesCount + 2; ++death) --data.saveSlots[1].lives;
    data.coins = 250;
    data.appRated = true;
    ASSERT_TRUE(GameDataFile::SaveData(data));

    GameData loaded = NewRecord();
    EXPECT_EQ(GameDataFile::LoadSaveData(loaded), Result::Loaded);
    EXPECT_EQ(loaded, data);
    EXPECT_EQ(loaded.saveSlots[1].lives, -2);
    EXPECT_TRUE(log.Has(Log::Level::Info, {"2: Slot: In use: YesLevel: 0 Lives: -2"}));
}

TEST_F(GameDataFileTest, ScrambleIsItsOwnInverse)
{
    // Covers empty text, plain JSON, characters of two and three UTF-8 bytes, and an emoji that
    // becomes a surrogate pair in UTF-16.
    for (const std::string& text : {std::string(), GameDataJson::ToJson(NewRecord()), std::string("äß€ 日本"),
                                   std::string("emoji \xF0\x9F\x98\x80 pair")}) {
        const std::string scrambled = Scramble(text);
        EXPECT_EQ(Scramble(scrambled), text);
        // Scrambling works on UTF-16 code units, so their number stays the same, while the number
        // of UTF-8 bytes may change.
        EXPECT_EQ(QV::Utf16Text::FromUtf8(scrambled).size(), QV::Utf16Text::FromUtf8(text).size());
        if (!text.empty()) {
            EXPECT_NE(scrambled, text);
        }
    }
    EXPECT_EQ(Scramble(""), "");
}

TEST_F(GameDataFileTest, KeyKeepsEveryCodeUnitOnItsSideOfTheSurrogateRange)
{
    // The counter is wider than 16 bits because a uint16_t could never exceed 0xFFFF and the loop
    // would not end.
    for (uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const bool surrogate = unit >= kSurrogateFirst && unit <= kSurrogateLast;
        // Surrogates are the units whose top five bits are 11011, so the key may change only the
        // lower eleven. A key of 0x0100 would pass: 0xD800 becomes 0xD900, still a surrogate, and
        // 0x41 becomes 0x141, still outside.
        const uint32_t scrambled = (unit ^ static_cast<uint32_t>(key)) & 0xFFFF;
        const bool scrambledSurrogate = scrambled >= kSurrogateFirst && scrambled <= kSurrogateLast;
        ASSERT_EQ(surrogate, scrambledSurrogate) << std::hex << unit;
        if (unit >= 0x20 && unit < 0x7F) {
            EXPECT_GE(scrambled, 0x80u) << "printable ASCII became a control character";
        }
    }
}

TEST_F(GameDataFileTest, ExtraKeyFromAnEarlierVersionLoadsAndIsDroppedAtNextSave)
{
    // The unknown key sits between known ones, so the load must skip it and still read what
    // follows. The save writes only what the record holds, which is how the key disappears.
    WriteBytes(path, Scramble(R"({"saveSlots":[{"inUse":true,"level":3,"lives":1},{"inUse":false,"level":0,"lives":0},)"
                              R"({"inUse":false,"level":0,"lives":0}],"SFX":false,"oldCounter":77,"appRated":false,)"
                              R"("restarts":5,"coins":12,"bestScore":8})"));
    GameData data = NewRecord();
    ASSERT_EQ(GameDataFile::LoadSaveData(data), Result::Loaded);
    EXPECT_EQ(data.saveSlots[0], (SaveSlot{true, 3, 1}));
    EXPECT_EQ(data.restarts, 5);
    ASSERT_TRUE(GameDataFile::SaveData(data));
    EXPECT_EQ(FileJson(), GameDataJson::ToJson(data));
    EXPECT_EQ(FileJson().find("oldCounter"), std::string::npos);
}

// `bytes` is a function of the key because the parameter list is set up outside the fixture, whose
// SetUp fetches the key. The lambdas capture nothing, so they convert to a plain function pointer.
struct DamagedFile {
    const char* name;
    std::string (*bytes)(int key);
};
// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }


class GameDataFileDamagedTest : public GameDataFileTest, public ::testing::WithParamInterface<DamagedFile> {};

// A damaged file must cost the player neither the record in memory nor the old bytes: the load
// moves the file to `.corrupt`, and the following save creates a new file at `path` without
// writing to that copy.
TEST_P(GameDataFileDamagedTest, LoadsDefaultsKeepsFileAsideAndNextSaveDoesNotTouchIt)
{
    const std::string damaged = GetParam().bytes(key);
    WriteBytes(path, damaged);
    GameData data = NewRecord();
    data.bestScore = 3; // stands for the record GameState built before loading
    const GameData before = data;

    EXPECT_EQ(GameDataFile::LoadSaveData(data), Result::Damaged);
    EXPECT_EQ(data, before);
    EXPECT_TRUE(log.Has(Log::Level::Error, {path, "damaged", path + ".corrupt"}));
    EXPECT_EQ(ReadBytes(path + ".corrupt"), damaged);

    data.coins = 1;
    ASSERT_TRUE(GameDataFile::SaveData(data));
    EXPECT_EQ(FileJson(), GameDataJson::ToJson(data));
    EXPECT_EQ(ReadBytes(path + ".corrupt"), damaged);
}

// Each case fails for a different reason: no content, JSON cut in half, plain JSON that
// unscrambling turns into nonsense, arbitrary bytes, a valid list where an object is needed, too
// much data, and too many levels. The garbage string passes its length of 8 because it contains a
// zero byte that would otherwise end it after two.
INSTANTIATE_TEST_SUITE_P(
    Files, GameDataFileDamagedTest,
    ::testing::Values(
        DamagedFile{"Empty", [](int) { return std::string(); }},
        DamagedFile{"Truncated",
                    [](int key) {
                        const std::string json = GameDataJson::ToJson(NewRecord());
                        return GameDataFile::EncryptDecrypt(json.substr(0, json.size() / 2), key);
                    }},
        DamagedFile{"NotScrambled", [](int) { return GameDataJson::ToJson(NewRecord()); }},
        DamagedFile{"BinaryGarbage", [](int) { return std::string("\xFF\xFE\x00\x81junk", 8); }},
        DamagedFile{"ScrambledList", [](int key) { return GameDataFile::EncryptDecrypt("[1,2,3]", key); }},
        DamagedFile{"TooLarge",
                    [](int key) {
                        // Well-formed, but far more slots than any save of this game has.
                        std::string json = R"({"saveSlots":[)";
                        // One entry is 36 characters, so 3000 of them make about 108,000 before
                        // scrambling. The empty object added afterwards closes the list without a
                        // trailing comma.
                        for (int i = 0; i < 3000; ++i) json += R"({"inUse":false,"level":0,"lives":0},)";
                        json += R"({}]})";
                        return GameDataFile::EncryptDecrypt(json, key);
                    }},
        DamagedFile{"DeeplyNested",
                    [](int key) {
                        // Only about 10,000 characters, far smaller than the case above, so this
                        // one is about depth and not size.
                        return GameDataFile::EncryptDecrypt("{\"x\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
                                                            key);
                    }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameDataFileTest, AKnownKeyWithABadValueFallsBackForThatFieldAloneAndTheRestIsKept)
{
    // "many" is not a number, 7.0 is written as a fraction, and 3000000000 is above the int32
    // limit of 2147483647. Only two slots are given, so the third must come out as the default.
    WriteBytes(path, Scramble(R"({"saveSlots":[{"inUse":true,"level":2,"lives":"many"},{"inUse":true,"level":7.0,)"
                              R"("lives":3}],"SFX":false,"restarts":3000000000,"coins":12,"bestScore":8})"));
    GameData data = NewRecord();
    ASSERT_EQ(GameDataFile::LoadSaveData(data), Result::Loaded);
    GameData expected = NewRecord();
    // A bad slot field becomes 0 while its neighbours in the same slot are kept. The bad restarts
    // value leaves the default of 20, so it is not set here.
    expected.saveSlots[0] = SaveSlot{true, 2, 0};
    expected.saveSlots[1] = SaveSlot{true, 0, 3};
    expected.SFX = false;
    expected.coins = 12;
    expected.bestScore = 8;
    EXPECT_EQ(data, expected);
    // Log messages count slots from 1, so saveSlots[0] is reported as slot 1.
    for (const char* field : {"slot 1: \"lives\"", "slot 2: \"level\"", "\"restarts\""})
        EXPECT_TRUE(log.Has(Log::Level::Warning, {path, field})) << field;
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
}

TEST_F(GameDataFileTest, KeepingAsideNeverReplacesAnEarlierCopy)
{
    // Each load moves the file away, so every round writes a new one at `path`. The first copy has
    // no number and later ones count from 2.
    for (const char* damage : {"first", "second", "third"}) {
        WriteBytes(path, damage);
        GameData data = NewRecord();
        EXPECT_EQ(GameDataFile::LoadSaveData(data), Result::Damaged);
    }
    EXPECT_EQ(ReadBytes(path + ".corrupt"), "first");
    EXPECT_EQ(ReadBytes(path + ".corrupt.2"), "second");
    EXPECT_EQ(ReadBytes(path + ".corrupt.3"), "third");
    EXPECT_TRUE(log.Has(Log::Level::Error, {path + ".corrupt.3"}));
}

// Not a regular file: refused as damage at once (a FIFO must not hang the
// start, /dev/zero must not fill memory), kept aside, the next save a new file.
TEST_F(GameDataFileTest, SomethingOtherThanARegularFileIsRefusedAsDamage)
{
    for (const std::function<void()>& make : std::vector<std::function<void()>>{
             [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
             [&] { fs::create_symlink("/dev/zero", path); }}) {
        // Removes the entry itself, never the target of a link. In the first round there is
        // nothing to remove, which is not an error.
        fs::remove(path);
        fs::remove(path + ".corrupt");
        make();
        GameData data = NewRecord();
        EXPECT_EQ(GameDataFile::LoadSaveData(data), Result::Damaged);
        EXPECT_EQ(data, NewRecord());
        EXPECT_TRUE(log.Has(Log::Level::Error, {path, "not a regular file"}));
        // Looks at the entry itself without following it, so a moved link counts as present
        // whatever it points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".corrupt")));
        ASSERT_TRUE(GameDataFile::SaveData(data));
        EXPECT_EQ(FileJson(), GameDataJson::ToJson(data));
    }
}

// Cannot be read: not damage. The file stays where it is, untouched.
TEST_F(GameDataFileTest, AFileThatCannotBeReadIsLeftWhereItIs)
{
    struct Case {
        const char* name;
        // Returns false when the condition cannot be produced for the current user, and the loop
        // then skips the case.
        std::function<bool()> make;
    };
    const Case cases[] = {
        {"Folder", [&] { return fs::create_directory(path); }},
        // Reading address 0 of one's own memory is an I/O error, even for root.
        {"IoError", [&] { fs::create_symlink("/proc/self/mem", path); return true; }},
        {"NoPermission", [&] {
             WriteBytes(path, Scramble(GameDataJson::ToJson(NewRecord())));
             ::chmod(path.c_str(), 0);
             return ::access(path.c_str(), R_OK) != 0; // root reads it anyway
         }},
    };
    for (const Case& c : cases) {
        // Deleting depends on the rights of the folder, not of the file, so the entry without
        // permissions can be removed too.
        fs::remove_all(path);
        // Otherwise the message of an earlier case could satisfy the log check of this one.
        log.lines.clear();
        if (!c.make()) continue;
        // Taken without following links, so the later comparison shows that the link, folder or
        // file itself is still there.
        const auto type = fs::symlink_status(path).type();
        GameData data = NewRecord();
        data.coins = 5; // stands for the record GameState built before loading
        const GameData before = data;
        EXPECT_EQ(GameDataFile::LoadSaveData(data), Result::Held) << c.name;
        EXPECT_EQ(data, before) << c.name;
        EXPECT_TRUE(log.Has(Log::Level::Error, {path, "cannot be read"})) << c.name;
        EXPECT_EQ(fs::symlink_status(path).type(), type) << c.name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".corrupt"))) << c.name;
    }
}

TEST_F(GameDataFileTest, LeftoverTempOfAnInterruptedSaveDoesNotDisturbTheSave)
{
    GameData old = NewRecord();
    old.coins = 42;
    ASSERT_TRUE(GameDataFile::SaveData(old));
    // Holds JSON cut off in the middle of a value, as a save that stopped halfway would leave it.
    // The load must read only `path`, and the next save must succeed although the temporary name
    // is taken.
    WriteBytes(path + ".tmp", Scramble(R"({"saveSlots":[{"inUse":tr)"));

    GameData data = NewRecord();
    ASSERT_EQ(GameDataFile::LoadSaveData(data), Result::Loaded);
    EXPECT_EQ(data.coins, 42);
    data.coins = 43;
    ASSERT_TRUE(GameDataFile::SaveData(data));
    EXPECT_EQ(FileJson(), GameDataJson::ToJson(data));
}

TEST_F(GameDataFileTest, FailedSaveReportsAndLeavesThePreviousFileReadable)
{
    GameData old = NewRecord();
    old.coins = 42;
    ASSERT_TRUE(GameDataFile::SaveData(old));
    // The disk fills up while the new file is written.
    AtomicFile::failWritesAfterForTests = 10;

    GameData changed = old;
    changed.coins = 0;
    // EXPECT rather than ASSERT, because leaving the test here would skip the reset below and keep
    // the simulated failure on for later tests.
    EXPECT_FALSE(GameDataFile::SaveData(changed));
    AtomicFile::failWritesAfterForTests = -1;
    EXPECT_TRUE(log.Has(Log::Level::Error, {"Could not save game data", path}));

    GameData loaded = NewRecord();
    ASSERT_EQ(GameDataFile::LoadSaveData(loaded), Result::Loaded);
    EXPECT_EQ(loaded, old);
}

TEST_F(GameDataFileTest, UnusableSaveKeyLeavesRecordAndFileAlone)
{
    GameData old = NewRecord();
    old.coins = 7;
    ASSERT_TRUE(GameDataFile::SaveData(old));
    // Raw bytes rather than JSON, so that even a rewrite with another key would show.
    const std::string bytes = ReadBytes(path);

    // In turn: no key, a string, 55296, zero and a fraction. 55296 is 0xD800, which would turn
    // unit 0 into a surrogate; zero would leave the text unscrambled.
    for (const char* settings : {R"({"adAppKey": "x"})", R"({"saveKey": "611"})", R"({"saveKey": 55296})",
                                 R"({"saveKey": 0})", R"({"saveKey": 12.5})"}) {
        log.lines.clear();
        const std::string settingsPath = folder.File("settings.json");
        WriteBytes(settingsPath, settings);
        Settings::OverridePath(settingsPath);
        GameData data = NewRecord();
        EXPECT_EQ(GameDataFile::LoadSaveData(data), Result::Failed) << settings;
        EXPECT_EQ(data, NewRecord()) << settings;
        EXPECT_FALSE(GameDataFile::SaveData(old)) << settings;
        EXPECT_EQ(ReadBytes(path), bytes) << settings;
        EXPECT_FALSE(fs::exists(path + ".corrupt")) << settings;
        EXPECT_TRUE(log.Has(Log::Level::Error, {"saveKey", settingsPath})) << settings;
    }
}

TEST_F(GameDataFileTest, DecodeSaveFileShowsPrettyJsonOrSaysWhy)
{
    ASSERT_TRUE(GameDataFile::SaveData(NewRecord()));
    std::string json, error;
    ASSERT_TRUE(GameDataFile::DecodeSaveFile(path, json, error)) << error;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that also fixes the two-space indentation.
    EXPECT_EQ(json.rfind("{\n  \"saveSlots\": [", 0), 0u) << json;
    EXPECT_NE(json.find("\"restarts\": 20"), std::string::npos) << json;

    EXPECT_FALSE(GameDataFile::DecodeSaveFile(folder.File("absent.bin"), json, error));
    EXPECT_NE(error.find("absent.bin"), std::string::npos) << error;
    // Readable JSON is refused as well, since decoding unscrambles first and gets something that
    // is no longer JSON.
    WriteBytes(folder.File("plain.bin"), "{\"coins\":1}");
    EXPECT_FALSE(GameDataFile::DecodeSaveFile(folder.File("plain.bin"), json, error));
    EXPECT_NE(error.find("plain.bin"), std::string::npos) << error;
}

TEST_F(GameDataFileTest, DecodeSaveFileRefusesDeepNestingInsteadOfRunningOutOfStack)
{
    constexpr int kDepth = 10000; // far past any save, inside the size limit once scrambled
    WriteBytes(folder.File("deep.bin"), Scramble(std::string(kDepth, '[') + std::string(kDepth, ']')));
    std::string json, error;
    EXPECT_FALSE(GameDataFile::DecodeSaveFile(folder.File("deep.bin"), json, error));
    EXPECT_NE(error.find("deep.bin"), std::string::npos) << error;
    // Proves that the depth check refused the file, not some other parse error.
    EXPECT_NE(error.find("deeper than"), std::string::npos) << error;

    // Opening a pipe for reading normally waits for a writer, so the file type has to be checked
    // first or this test would hang.
    ASSERT_EQ(::mkfifo(folder.File("pipe.bin").c_str(), 0644), 0);
    EXPECT_FALSE(GameDataFile::DecodeSaveFile(folder.File("pipe.bin"), json, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}
