/*
 * Checks which addresses PrivacyLinks hands to LinkOpener, reading them back from the list that
 * LinkOpener keeps. The addresses come from Settings, except that of the data page, which is a
 * file in the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/PrivacyLinks.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/Settings.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

using QV::PrivacyLinks;

TEST(PrivacyLinksTest, EachLinkOpensItsAddressAndTheDataPageIsWrittenFirst)
{
    LogCapture log;
    TempDataFolder folder;
    Settings::OverridePath("");
    // The list is shared by the process, so entries of an earlier test would break the exact
    // comparison.
    LinkOpener::ClearOpened();
    ASSERT_TRUE(PrivacyLinks::OpenStorePage());
    ASSERT_TRUE(PrivacyLinks::OpenPrivacyPolicy());
    ASSERT_TRUE(PrivacyLinks::OpenDataPrivacyPage());
    const std::string page = folder.File(PrivacyLinks::kDataPrivacyFileName);
    const std::vector<std::string> expected = {
        "market://details?id=" + Settings::Get().String("storePackageId", "?"),
        Settings::Get().String("privacyPolicyUrl", "?"), "file://" + page};
    // Compares order as well as content: the list follows the three calls above.
    EXPECT_EQ(LinkOpener::Opened(), expected);
    auto html = AtomicFile::Read(page);
    ASSERT_TRUE(html);
    for (const char* kept : {"gameData.bin", "preferences.json", "analytics.jsonl", "result_gdpr_sdk"})
        EXPECT_NE(html->find(kept), std::string::npos) << kept;
}

TEST(PrivacyLinksTest, AnAddressMissingFromTheSettingsIsALineNamingTheFile)
{
    LogCapture log;
    TempDataFolder folder;
    const std::string settings = folder.File("settings.json");
    std::string error;
    // An empty JSON object parses without error, so the warning must come from the absent key and
    // not from an unreadable file.
    ASSERT_TRUE(AtomicFile::Write(settings, "{}", error)) << error;
    Settings::OverridePath(settings);
    LinkOpener::ClearOpened();
    EXPECT_FALSE(PrivacyLinks::OpenStorePage());
    EXPECT_TRUE(LinkOpener::Opened().empty());
    EXPECT_TRUE(log.Has(Log::Level::Warning, {settings, "storePackageId"}));
    Settings::OverridePath("");
}
