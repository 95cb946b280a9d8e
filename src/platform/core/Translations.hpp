#pragma once
#include <string>
#include <vector>

#include "platform/core/PoCatalogue.hpp"

// The language the game shows its texts in. Every text is written in English
// in the scenes and the code and is looked up here when drawn: the catalogue
// <assets>/locale/<code>.po gives the translation, and a text it lacks stays
// English. English itself has no catalogue to read.
class Translations {
public:
    struct Language {
        const char* code; // file name under locale/, as in LANG
        const char* name; // shown in the language's own words
    };
    static const std::vector<Language>& Languages();
    static constexpr const char* kEnglish = "en";

    // Switches to `code` ("" or unknown: the desktop's language, else English).
    // A broken catalogue is logged in one line naming file and line, and the
    // game goes on in English.
    static void SetLanguage(const std::string& code);
    static const std::string& Current();
    // The desktop's language among ours, from LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
    static std::string DesktopLanguage();
    // The text in the current language; English when there is no translation.
    static const std::string& Get(const std::string& english);
    // Goes up each time the language changes, so baked texts know to redraw.
    static int Generation() { return generation_; }
    // For tests: use this catalogue as the current language.
    static void UseCatalogue(const std::string& code, PoCatalogue catalogue);

private:
    static inline std::string current_ = kEnglish;
    static inline PoCatalogue catalogue_;
    static inline int generation_ = 0;
};

// Short form for code that builds a text to show.
inline const std::string& Tr(const std::string& english) { return Translations::Get(english); }
// Marks a text that is translated later, where it is shown, so the catalogue
// tool (tools/update_catalogues.py) finds it.
constexpr const char* N_(const char* english) { return english; }
