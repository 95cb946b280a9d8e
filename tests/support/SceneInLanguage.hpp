#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/GameHost.hpp"
#include "game/GameOptions.hpp"
#include "platform/core/Translations.hpp"

// Loads `scene` and sets the game's language the way the options screen
// does, then runs two frames so every label shows its translated text.
inline bool ShowSceneInLanguage(GameHost& host, const char* scene, const char* language)
{
    std::string error;
    if (!host.LoadScene(scene, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    QV::GameOptions::current().language = language;
    QV::GameOptions::Apply();
    host.RunFrames(2);
    return true;
}

// The options and the language as a fresh game has them, for the tests after.
inline void BackToDefaultOptionsInEnglish()
{
    QV::GameOptions::current() = QV::GameOptions();
    QV::GameOptions::Apply();
    Translations::SetLanguage(Translations::kEnglish);
}
