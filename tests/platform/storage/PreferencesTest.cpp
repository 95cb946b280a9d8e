/*
 * Checks a typed key-value store kept in a JSON file: changes stay in memory until saved, and a
 * new object on the same path shows what reached the disk. Broken files and unsupported entries
 * are reported without stopping the load. The shared instance is also tested, which switches files
 * when the data folder changes.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/TempDataFolder.hpp"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    std::string path = folder.File(Preferences::kFileName);
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReloadWithTheirTypes)
{
    {
        Preferences prefs(path);
        prefs.SetInt("result_gdpr_sdk", -1);
        prefs.SetString("language", "fr");
        prefs.SetString("odd", "quote \" and ü");
        ASSERT_TRUE(prefs.Save());
    }
    // A second object on the same path, so the values must come from the file.
    Preferences reloaded(path);
    EXPECT_EQ(reloaded.GetInt("result_gdpr_sdk", 0), -1);
    EXPECT_EQ(reloaded.GetString("language", ""), "fr");
    EXPECT_EQ(reloaded.GetString("odd", ""), "quote \" and ü");
    EXPECT_TRUE(reloaded.HasKey("language"));
    EXPECT_FALSE(reloaded.HasKey("missing"));
    // Asking for the other type is a miss, not a conversion.
    EXPECT_EQ(reloaded.GetInt("language", 9), 9);
    EXPECT_EQ(reloaded.GetString("result_gdpr_sdk", "fb"), "fb");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(PreferencesTest, NothingIsWrittenBeforeSave)
{
    Preferences prefs(path);
    prefs.SetInt("a", 1);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(Preferences(path).HasKey("a"));
}

TEST_F(PreferencesTest, BrokenFileStartsEmptyWithAnErrorAndIsKeptAside)
{
    // Cut off before the closing brace, so it does not parse.
    std::ofstream(path) << "{\"a\": 1,";
    LogCapture log;
    Preferences prefs(path);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(log.Has(Log::Level::Error, {path}));
    std::ifstream aside(path + ".corrupt");
    // The copy must hold the original bytes, so nothing the user had is lost.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "{\"a\": 1,");
}

TEST_F(PreferencesTest, EntriesOfOtherTypesAreDroppedWithAWarning)
{
    // "big" is beyond the range of a 32-bit int and "real" is not whole; both are dropped, not
    // clamped or rounded. The entries around them still load.
    std::ofstream(path) << R"({"keep": 3, "big": 99999999999, "list": [1], "real": 1.5, "name": "x"})";
    LogCapture log;
    Preferences prefs(path);
    EXPECT_EQ(prefs.GetInt("keep", 0), 3);
    EXPECT_EQ(prefs.GetString("name", ""), "x");
    for (const char* key : {"big", "list", "real"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        EXPECT_TRUE(log.Has(Log::Level::Warning, {key})) << key;
    }
}

TEST_F(PreferencesTest, SharedStoreFollowsTheDataFolder)
{
    Preferences::Get().SetInt("here", 1);
    ASSERT_TRUE(Preferences::Get().Save());
    EXPECT_TRUE(fs::exists(path));
    {
        TempDataFolder other;
        // The inner temp folder is now the data folder, so the shared store no longer shows the
        // outer one's values.
        EXPECT_FALSE(Preferences::Get().HasKey("here"));
        EXPECT_EQ(Preferences::Get().Path(), other.File(Preferences::kFileName));
    }
    // Points back at the first folder, where the value saved above is read again.
    DataFolder::SetOverride(folder.Path());
    EXPECT_EQ(Preferences::Get().GetInt("here", 0), 1);
}
