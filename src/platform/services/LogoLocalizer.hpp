#pragma once
#include <string>
#include <string_view>

#include "platform/services/PlatformBridge.hpp"

// The platform side of the logo's language: "LocalizeLogo" answers
// "LocalizedLogo" with the key of the game's language (Translations::Current):
// "Logo-zh", "Logo-ja", "Logo-ko", "Logo-es", "Logo-pt", or "Logo-en" for
// every other language.
class LogoLocalizer final : public PlatformObject {
public:
    static constexpr const char* kClassName = "com.snarewood.platform.LogoLocalizer";
    static constexpr const char* kMethod = "LocalizeLogo";
    static constexpr const char* kAnswer = "LocalizedLogo";

    bool Call(const std::string& method) override;

    // The first language of the desktop's preference list ("ja" for
    // "ja_JP.UTF-8", "" for the C locale or none).
    static std::string DesktopLanguage();
    // The language of one locale entry such as "pt_BR.UTF-8@euro" or "zh-Hans".
    static std::string LanguageOf(std::string_view locale);
    // The logo key for a language code.
    static std::string KeyForLanguage(const std::string& language);
};
