/*
 * Checks that options and best times live in files of their own and never change the save file.
 * The fixture writes a save, remembers its bytes, and tests compare them again after working with
 * the other files. Options are one shared object that Save writes and Load replaces, so the
 * fixture resets it after each test. Bad input costs a single field or the whole options file,
 * depending on whether it is still a JSON object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/BestTimes.hpp"
#include "game/GameData.hpp"
#include "game/GameDataFile.hpp"
#include "game/GameOptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

using QV::BestTimes;
using QV::GameOptions;
namespace fs = std::filesystem;

namespace {
// The marker stands in for a file that cannot be read, so comparisons need no optional.
std::string ReadBytes(const std::string& path) { return AtomicFile::Read(path).value_or("<missing>"); }
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A data folder with a save file in it, and the options back at the defaults afterwards.
class GameOptionsTest : public ::testing::Test {
protected:
    // The switches set here are static and may have been changed by another test. The save is
    // written next, and its bytes are kept for later comparison.
    GameOptionsTest()
    {
        Log::SetEcho(false);
        GameOptions::transient = false;
        QV::GameData data;
        data.Initialize();
        QV::GameDataFile::SaveData(data);
        save = ReadBytes(folder.File(QV::GameDataFile::kFileName));
    }
    ~GameOptionsTest() override { GameOptions::current() = GameOptions(); }

    TempDataFolder folder;
    std::string save;
};
} // namespace

TEST_F(GameOptionsTest, OptionsSurviveARestartInTheirOwnFile)
{
    // A reference to the shared object, so the assignments below change exactly what Save writes.
    GameOptions& o = GameOptions::current();
    o.fullscreen = true;
    o.integerScaling = false;
    o.vsync = false;
    o.musicVolume = 30;
    o.effectsVolume = 0;
    o.gameSpeed = 75;
    o.jumpBuffer = true;
    o.speedrunTimer = true;
    o.language = "pt";
    o.bindings.Bind(Key::Up, KeyBindings::Device::Keyboard, 0, "J");
    const std::string written = o.ToJson();
    ASSERT_TRUE(GameOptions::Save());

    // Wipes the shared object through the reference. Without this, a Load that did nothing would
    // still pass.
    o = GameOptions(); // the game closes
    GameOptions::Load(); // and starts again
    EXPECT_EQ(GameOptions::current().ToJson(), written);
    EXPECT_EQ(GameOptions::current().bindings.Controls(Key::Up, KeyBindings::Device::Keyboard).front(), "J");
    EXPECT_EQ(ReadBytes(folder.File(QV::GameDataFile::kFileName)), save) << "the save file is not touched";
}

TEST_F(GameOptionsTest, ABadFieldOrADamagedFileGivesDefaultsAndOneLineAndLeavesTheSaveAlone)
{
    struct Case {
        const char* what;
        const char* file;
        const char* logged; // the part of the one line that names the field
        bool damaged;       // not JSON: kept aside, nothing of it kept; else a good field beside a bad one is kept
    };
    const Case cases[] = {
        {"not JSON", "{\"musicVolume\": 40,", "not JSON", true},
        {"a volume out of range", R"({"musicVolume": 40, "effectsVolume": 400})", "'effectsVolume': expected a whole number from 0 to 100", false},
        {"a volume with a fraction", R"({"musicVolume": 40, "effectsVolume": 55.9})", "'effectsVolume': expected a whole number", false},
        {"an unknown game speed", R"({"musicVolume": 40, "gameSpeed": 60})", "'gameSpeed': expected 100, 75 or 50", false},
        {"a wrong type", R"({"musicVolume": 40, "vsync": "yes"})", "'vsync': expected true or false", false},
        {"an unknown language", R"({"musicVolume": 40, "language": "xx"})", "'language': expected", false},
        {"bad bindings", R"({"musicVolume": 40, "bindings": {"keyboard": {"fly": ["F"]}}})", "bindings.keyboard.fly", false},
        {"binary junk", "\x01\x02\xff\xfe", "not JSON", true},
        {"a list", "[40]", "not a JSON object", true},
    };
    const std::string path = folder.File(GameOptions::kFileName);
    // Every case removes the options file and its kept copies first, because the check at the end
    // asks whether this very case produced a copy.
    for (const Case& c : cases) {
        fs::remove(path);
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().string().find(".corrupt") != std::string::npos) fs::remove(entry.path());
        WriteBytes(path, c.file);
        // A new capture per case, so the count of exactly one line does not include earlier cases.
        LogCapture log;
        GameOptions::Load();
        const GameOptions& o = GameOptions::current();
        const auto level = c.damaged ? Log::Level::Error : Log::Level::Warning;
        EXPECT_EQ(log.Count(Log::Level::Warning) + log.Count(Log::Level::Error), 1u) << c.what;
        EXPECT_TRUE(log.Has(level, {GameOptions::kFileName, c.logged})) << c.what;
        // 40 stands beside the bad field and survives. In the cut-off file the same 40 comes
        // before the break, yet the default of 100 is expected, since nothing is taken from a
        // damaged file.
        EXPECT_EQ(o.musicVolume, c.damaged ? 100 : 40) << c.what;
        GameOptions defaults;
        EXPECT_EQ(o.effectsVolume, defaults.effectsVolume) << c.what;
        EXPECT_EQ(o.gameSpeed, defaults.gameSpeed) << c.what;
        EXPECT_TRUE(o.bindings == defaults.bindings) << c.what;
        EXPECT_EQ(fs::exists(path + GameOptions::kDamagedSuffix), c.damaged) << c.what << ": only a damaged file is kept aside";
        EXPECT_FALSE(GameOptions::held) << c.what;
        EXPECT_EQ(ReadBytes(folder.File(QV::GameDataFile::kFileName)), save) << c.what;
    }
}

TEST_F(GameOptionsTest, NoFileMeansTheDefaultsSilently)
{
    LogCapture log;
    // Set away from the default first, so that Load has to restore 100 and cannot pass by leaving
    // the options as they were.
    GameOptions::current().gameSpeed = 50;
    GameOptions::Load();
    EXPECT_EQ(GameOptions::current().gameSpeed, 100);
    EXPECT_EQ(log.Count(Log::Level::Error), 0u);
}

TEST_F(GameOptionsTest, AReplayPlaysWithTheOptionsItRecorded)
{
    GameOptions o;
    o.gameSpeed = 50;
    o.jumpBuffer = true;
    o.language = "es";
    GameOptions replayed;
    std::string error;
    ASSERT_TRUE(replayed.FromReplay(o.ForReplay(), error)) << error;
    EXPECT_EQ(replayed.gameSpeed, 50);
    EXPECT_TRUE(replayed.jumpBuffer);
    EXPECT_EQ(replayed.language, "es");

    replayed.jumpBuffer = true;
    // No recorded options at all is valid and resets everything to the defaults, including the
    // values taken over from the replay above.
    ASSERT_TRUE(replayed.FromReplay({}, error));
    EXPECT_EQ(replayed.gameSpeed, 100) << "a script from before options ran with the defaults";
    EXPECT_FALSE(replayed.jumpBuffer);
    EXPECT_EQ(replayed.language, "en");

    // An unsupported speed, an empty value, a word that is no switch value, an unknown language
    // and an unknown name. Each map has one entry, so its first key names the case.
    for (auto bad : std::vector<std::map<std::string, std::string>>{
             {{"game-speed", "60"}}, {{"game-speed", ""}}, {{"jump-buffer", "yes"}}, {{"language", "xx"}}, {{"gravity", "1"}}})
        EXPECT_FALSE(replayed.FromReplay(bad, error)) << bad.begin()->first;
}

TEST_F(GameOptionsTest, ANewBestReplacesTheOldOneOnlyWhenFaster)
{
    EXPECT_FALSE(BestTimes::Best(0, "Level1"));
    // Submit returns true only when it stores a new best: the first time for a slot and level, or
    // one that is strictly lower.
    EXPECT_TRUE(BestTimes::Submit(0, "Level1", 62.5));
    EXPECT_FALSE(BestTimes::Submit(0, "Level1", 70)) << "slower";
    EXPECT_FALSE(BestTimes::Submit(0, "Level1", 62.5)) << "a tie is no new best";
    EXPECT_EQ(BestTimes::Best(0, "Level1"), 62.5);
    EXPECT_TRUE(BestTimes::Submit(0, "Level1", 58.25));
    EXPECT_EQ(BestTimes::Best(0, "Level1"), 58.25);
    // Per slot and per level.
    EXPECT_TRUE(BestTimes::Submit(1, "Level1", 80));
    EXPECT_TRUE(BestTimes::Submit(0, "GameScene", 300));
    EXPECT_EQ(BestTimes::Best(0, "Level1"), 58.25);
    EXPECT_EQ(BestTimes::Best(1, "Level1"), 80);
    EXPECT_FALSE(BestTimes::Submit(5, "Level1", 1)) << "no such slot";
    EXPECT_FALSE(BestTimes::Submit(0, "Level1", 0)) << "no time at all";
    EXPECT_EQ(ReadBytes(folder.File(QV::GameDataFile::kFileName)), save);

    LogCapture log;
    // Replaces the stored times behind the back of BestTimes. The next call has to see the new
    // content, so it cannot answer from the earlier 58.25.
    WriteBytes(folder.File(BestTimes::kFileName), R"({"0": {"Level1": "fast"}})");
    EXPECT_FALSE(BestTimes::Best(0, "Level1"));
    EXPECT_TRUE(log.Has(Log::Level::Warning, {BestTimes::kFileName, "'0.Level1'", "expected a number"}));
    // Minutes are not split into hours: 3725.126 s is 62 minutes, or 3720 s, plus 5.126 s, and the
    // hundredths are rounded to 5.13.
    EXPECT_EQ(BestTimes::Format(62.5), "1:02.50");
    EXPECT_EQ(BestTimes::Format(3725.126), "62:05.13");
}
