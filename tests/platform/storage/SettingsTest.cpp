/*
 * Checks a read-only settings file with typed lookups, each given a fallback by its caller. A file
 * that cannot be used is reported once on loading, after which the fallbacks apply silently; a
 * value of the wrong type is reported on lookup. The shared instance follows an overridden path,
 * and an empty override leads back to the file shipped with the game.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.hpp"
#include "platform/storage/Settings.hpp"
#include "support/TempDataFolder.hpp"

#include <fstream>

namespace {
struct UnusableFile {
    const char* name;
    const char* content; // nullptr: no file at all
};
void PrintTo(const UnusableFile& c, std::ostream* os) { *os << c.name; }


class SettingsUnusableTest : public ::testing::TestWithParam<UnusableFile> {};
} // namespace

TEST_P(SettingsUnusableTest, OneErrorNamingTheFileThenEveryLookupFallsBack)
{
    TempDataFolder folder;
    const std::string path = folder.File("settings.json");
    // A null content leaves the file absent, while "" creates an empty one; these are two separate
    // cases.
    if (GetParam().content) std::ofstream(path) << GetParam().content;
    LogCapture log;
    Settings settings(path);
    EXPECT_EQ(settings.String("storePackageId", "fallback"), "fallback");
    EXPECT_EQ(settings.Number("saveKey", 7), 7);
    EXPECT_TRUE(settings.Bool("flag", true));
    // Three lookups have run by now, yet there is one error, so they add none of their own.
    EXPECT_EQ(log.Count(Log::Level::Error), 1u);
    EXPECT_TRUE(log.Has(Log::Level::Error, {path}));
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsUnusableTest,
                         ::testing::Values(UnusableFile{"Missing", nullptr}, UnusableFile{"Empty", ""},
                                           UnusableFile{"Truncated", "{\"saveKey\": 6"},
                                           UnusableFile{"NotAnObject", "[1, 2, 3]"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SettingsTest, ValuesOfTheRightTypeAreReadOthersFallBackWithAnError)
{
    TempDataFolder folder;
    const std::string path = folder.File("settings.json");
    // "wrong" is a string that looks like a number, to show that it is not converted.
    std::ofstream(path) << R"({"name": "snare", "count": 12.5, "on": false, "wrong": "12"})";
    LogCapture log;
    Settings settings(path);
    EXPECT_EQ(settings.String("name", ""), "snare");
    EXPECT_EQ(settings.Number("count", 0), 12.5);
    EXPECT_FALSE(settings.Bool("on", true));
    EXPECT_EQ(settings.String("absent", "fb"), "fb");
    // Checked before the wrong-type lookup: an absent key falls back without a log line.
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(settings.Number("wrong", 3), 3);
    EXPECT_TRUE(log.Has(Log::Level::Error, {"\"wrong\"", path}));
}

TEST(SettingsTest, OverriddenPathIsReadOnNextGetAndResetGoesBackToAssets)
{
    TempDataFolder folder;
    const std::string path = folder.File("settings.json");
    std::ofstream(path) << R"({"storePackageId": "test.package"})";
    Settings::OverridePath(path);
    EXPECT_EQ(Settings::Get().String("storePackageId", ""), "test.package");
    // With the path unchanged, the same object is returned.
    EXPECT_EQ(&Settings::Get(), &Settings::Get());
    Settings::OverridePath("");
    // Also leaves the shared instance on the shipped file for later tests.
    EXPECT_EQ(Settings::Get().String("storePackageId", ""), "com.snarewood.game");
}

TEST(SettingsTest, ShippedFileHoldsTheBuildSettings)
{
    LogCapture log;
    // Clears an override that another test may have left.
    Settings::OverridePath("");
    const Settings& settings = Settings::Get();
    EXPECT_GT(settings.Number("saveKey", 0), 0);
    // With "" as fallback, a missing key and a blank value both fail.
    for (const char* key : {"adAppKey", "remoteSettingsEnvironmentId", "storePackageId", "privacyPolicyUrl"})
        EXPECT_NE(settings.String(key, ""), "") << key;
    EXPECT_TRUE(log.lines.empty());
}
