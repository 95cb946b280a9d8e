/*
 * Turns stored settings and a generated page into addresses handed to LinkOpener. The policy and
 * store links share one helper that reads a setting, refuses an empty one and prepends an optional
 * scheme. The data page takes another path: its HTML is built in memory, written to the data
 * folder and then opened as a local file. No state is kept between calls, so each call reads the
 * settings or folder again.
 */
#include "game/PrivacyLinks.hpp"

#include "game/GameDataFile.hpp"
#include "game/GameState.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/AnalyticsLog.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/services/RemoteSettingsService.hpp"
#include "platform/services/StoreReviewClient.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Preferences.hpp"
#include "platform/storage/Settings.hpp"

namespace QV {
namespace {
// The prefix is joined only after the empty check, so a missing store id is reported instead of
// opening a bare scheme. A true result is LinkOpener's own answer.
bool OpenSetting(const char* key, const std::string& prefix = "")
{
    const std::string value = Settings::Get().String(key, "");
    if (value.empty()) {
        Log::Warning(Settings::Get().Path() + ": no '" + key + "' to open");
        return false;
    }
    return LinkOpener::Open(prefix + value);
}
} // namespace

bool PrivacyLinks::OpenPrivacyPolicy() { return OpenSetting(kPrivacyPolicySetting); }

bool PrivacyLinks::OpenStorePage() { return OpenSetting(kStorePackageSetting, kStoreScheme); }

// Unlike OpenStorePage, this doesn't check the setting: when it is unset, the result is just
// kStoreScheme, with no warning logged.
std::string PrivacyLinks::StorePageAddress()
{
    return kStoreScheme + Settings::Get().String(kStorePackageSetting, "");
}

std::string PrivacyLinks::DataPrivacyHtml(const std::string& dataFolder)
{
    // File names come from the classes that own the files, so a renamed constant shows up here by
    // itself; the descriptions are plain text and must be kept in step by hand.
    auto item = [&](const std::string& file, const std::string& what) {
        return "<li><code>" + dataFolder + "/" + file + "</code>: " + what + "</li>\n";
    };
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Snarewood: your data</title></head>\n"
           "<body style=\"font-family: sans-serif; max-width: 40em; margin: 2em auto\">\n"
           "<h1>What Snarewood keeps</h1>\n"
           "<p>Everything stays on this computer, in the folder <code>" + dataFolder + "</code>. "
           "Nothing is sent anywhere. Delete a file to forget what it holds.</p>\n<ul>\n" +
           item(GameDataFile::kFileName, "your save slots, coins, best score and the sound option.") +
           item(Preferences::kFileName, std::string("your answer to the consent question (\"") +
                                            GameState::kConsentPreference +
                                            "\") and an anonymous, random id for the game's settings service.") +
           item(AnalyticsLog::kFileName,
                "one line for each level started or finished and each death, with the level number, "
                "the course segment and the time. <code>snarewood --stats</code> sums it up.") +
           item(RemoteSettingsService::kCacheFileName, "the last ad-pacing settings the game received.") +
           item(StoreReviewClient::kRecordFileName, "how often the game asked you to rate it.") +
           "</ul>\n<p>The ads are the game's own: cards about its levels and tips. They know nothing about you.</p>\n"
           "</body></html>\n";
}

bool PrivacyLinks::OpenDataPrivacyPage()
{
    // Fetched once, so the folder named in the text is the one the page is written to.
    const std::string folder = DataFolder::PersistentDataPath();
    const std::string path = folder + "/" + kDataPrivacyFileName;
    std::string error;
    // The write must succeed before the browser is called; on failure nothing is opened, even if
    // an older page exists.
    if (!AtomicFile::Write(path, DataPrivacyHtml(folder), error)) {
        Log::Warning("Cannot write the data-privacy page " + path + ": " + error);
        return false;
    }
    return LinkOpener::Open("file://" + path);
}

} // namespace QV
