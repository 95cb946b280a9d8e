#pragma once
#include <map>
#include <string>

#include "platform/core/JsonFieldReader.hpp"
#include "platform/input/KeyBindings.hpp"

namespace QV {

// The player's options: controls, display, sound levels, assists and
// language. They live in "options.json" in the data folder, apart from the
// save file, whose format they never touch. `current` is what the game runs
// with; the options screen changes it and saves it.
struct GameOptions {
    // Display
    bool fullscreen = false;    // desktop resolution, no mode change
    bool integerScaling = true; // false: fit the window, letterboxed, at any scale
    bool vsync = true;
    bool montage = true;        // "ALL YOUR TRIES" plays every attempt at a level's end
    // Sound, on top of the game's own sound toggle
    int musicVolume = 100;   // %
    int effectsVolume = 100; // %
    // Assists, each off by default and shown on the HUD while on
    int gameSpeed = 100;     // % of normal: 100, 75 or 50
    bool jumpBuffer = false; // a jump pressed shortly before landing still fires
    bool speedrunTimer = false;
    bool ghost = true;          // with the timer on, the slot's best run runs beside the player
    std::string language;    // a code from Translations::Languages(); empty: the desktop's
    KeyBindings bindings;

    static constexpr int kGameSpeeds[] = {100, 75, 50}; // %
    static constexpr int kVolumeStep = 10;              // % per press on the options screen
    static constexpr int kJumpBufferFrames = 6;         // frames (0.1 s) a jump is remembered before landing
    static constexpr const char* kFileName = "options.json";
    static constexpr const char* kDamagedSuffix = ".corrupt";
    static constexpr size_t kMaxFileBytes = 64 * 1024; // bytes; the file is well under one

    static inline GameOptions* overrideForTests = nullptr;
    // Headless runs and replays play with the defaults or the options a
    // script recorded, the same on every machine: they neither read the
    // player's options file nor save over it.
    static inline bool transient = false;
    // The file was there and could not be read (or kept aside): this run does not save over it.
    static inline bool held = false;
    // The options the game runs with.
    static GameOptions& current();

    bool AssistsOn() const { return gameSpeed != 100 || jumpBuffer; }

    // Reads the options file of the data folder into current(). A missing
    // file gives the defaults; a bad field is one log line naming file and
    // field and keeps its default; a file that is not JSON is kept aside; an
    // unreadable one is left alone and not saved over (`held`).
    static void Load();
    // Writes current() to the file, atomically.
    static bool Save();
    // Pushes current() to the key bindings, the language and the game clock.
    static void Apply();
    // The game clock's scale for the chosen game speed.
    static float TimeScale() { return static_cast<float>(current().gameSpeed) / 100.f; }

    // What a recorded run keeps: the options that change how it plays or looks.
    std::map<std::string, std::string> ForReplay() const;
    // A replay's options line; missing names are the defaults, as they were
    // before options existed. False with the problem in error on a bad value.
    bool FromReplay(const std::map<std::string, std::string>& values, std::string& error);

    std::string ToJson() const;
    // The options in a parsed file; each bad field keeps its default and is
    // one warning naming `file` and the field.
    static GameOptions FromJson(const JsonFieldReader::Json& doc, const std::string& file);
};

} // namespace QV
