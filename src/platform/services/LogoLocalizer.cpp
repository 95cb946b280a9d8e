#include "platform/services/LogoLocalizer.hpp"

#include <cctype>
#include <cstdlib>

#include "platform/core/Translations.hpp"

namespace {
constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
constexpr const char* kKnown[] = {"zh", "ja", "ko", "es", "pt"};
constexpr const char* kDefaultKey = "Logo-en";
} // namespace

bool LogoLocalizer::Call(const std::string& method)
{
    if (method != kMethod) return false;
    // The game's language (the OPTIONS choice, or the desktop's when it is one of ours),
    // so the logo never reads in another language than the menu under it.
    SendAnswer(kAnswer, KeyForLanguage(Translations::Current()));
    return true;
}

std::string LogoLocalizer::LanguageOf(std::string_view locale)
{
    std::string language;
    for (char c : locale) {
        // Cutting at the first separator reduces "pt_BR:en" to "pt".
        if (c == '_' || c == '-' || c == '.' || c == '@' || c == ':') break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" arrives here as "c"; the empty result lets DesktopLanguage try the next variable.
    if (language == "c" || language == "posix") return "";
    return language;
}

std::string LogoLocalizer::DesktopLanguage()
{
    for (const char* name : kLocaleVariables) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // LANGUAGE is a list ("pt_BR:en"); the first entry is the one wanted most.
        std::string language = LanguageOf(value);
        if (!language.empty()) return language;
    }
    return "";
}

std::string LogoLocalizer::KeyForLanguage(const std::string& language)
{
    for (const char* known : kKnown)
        if (language == known) return std::string("Logo-") + known;
    // An empty language and unlisted ones such as "fr" end here.
    return kDefaultKey;
}
