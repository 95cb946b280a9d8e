#pragma once
#include <string>

namespace QV {

// The addresses the menus and the consent screen open in the desktop's
// browser: the ad network's privacy policy, the player's data-privacy page
// (a local page in the data folder that says what the game keeps) and the
// store page for rating the game.
class PrivacyLinks {
public:
    static constexpr const char* kPrivacyPolicySetting = "privacyPolicyUrl";
    static constexpr const char* kStorePackageSetting = "storePackageId";
    static constexpr const char* kStoreScheme = "market://details?id=";
    static constexpr const char* kDataPrivacyFileName = "data_privacy.html";

    // False, with a line naming settings.json, when the address is not set.
    static bool OpenPrivacyPolicy();
    static bool OpenStorePage();
    // Writes the page afresh (the data folder may have moved) and opens it.
    static bool OpenDataPrivacyPage();

    static std::string StorePageAddress();
    // The page's text: what is kept, where, and why.
    static std::string DataPrivacyHtml(const std::string& dataFolder);
};

} // namespace QV
