/*
 * Keeps one current language code with its catalogue and looks texts up in it. SetLanguage settles
 * on a code, loads the catalogue for anything but English and passes both to UseCatalogue, which
 * swaps them in, raises the generation and rouses the engine.
 */
#include "platform/core/Translations.hpp"

#include <cstdlib>

#include "platform/core/AssetFolder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace {
bool Known(const std::string& code)
{
    for (const Translations::Language& l : Translations::Languages())
        if (code == l.code) return true;
    return false;
}
} // namespace

const std::vector<Translations::Language>& Translations::Languages()
{
    // Codes must have two letters, because DesktopLanguage compares just the first two characters
    // of each entry.
    static const std::vector<Language> kAll = {{"en", "English"}, {"es", "Español"}, {"pt", "Português"}};
    return kAll;
}

std::string Translations::DesktopLanguage()
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // LANGUAGE is a list "pt_BR:es"; the others one "es_ES.UTF-8".
        std::string list = value;
        size_t from = 0;
        while (from <= list.size()) {
            size_t colon = std::min(list.find(':', from), list.size());
            // For "fr:es" this tries "fr", which is not ours, then "es". "pt_BR" is cut to "pt".
            std::string code = list.substr(from, std::min<size_t>(2, colon - from));
            if (Known(code)) return code;
            from = colon + 1;
        }
        return kEnglish; // the first variable set decides, as gettext does
    }
    return kEnglish;
}

void Translations::SetLanguage(const std::string& code)
{
    std::string wanted = Known(code) ? code : DesktopLanguage();
    PoCatalogue catalogue;
    if (wanted != kEnglish) {
        std::string error;
        if (!catalogue.LoadFile(AssetFolder::Path() + "/locale/" + wanted + ".po", error)) {
            Log::Error(error);
            wanted = kEnglish;
        }
    }
    UseCatalogue(wanted, std::move(catalogue));
}

// Without a current engine only the stored state changes, so a language can be set before one
// exists.
void Translations::UseCatalogue(const std::string& code, PoCatalogue catalogue)
{
    current_ = code;
    catalogue_ = std::move(catalogue);
    ++generation_;
    // Texts drawn once and then left dozing draw themselves again.
    if (Engine::HasCurrent()) Engine::Current().RouseAll();
}

const std::string& Translations::Current() { return current_; }

// May return the argument itself, so the caller must keep that string alive as long as it uses the
// result.
const std::string& Translations::Get(const std::string& english)
{
    const std::string* found = catalogue_.Find(english);
    return found ? *found : english;
}
