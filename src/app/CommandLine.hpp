#pragma once
#include <optional>
#include <string>

#include "platform/core/Vector2.hpp"

// What the player or a test asked for on the command line.
struct CommandLine {
    std::string scene;            // empty: the first scene of the game
    bool headless = false;
    long long frames = -1;        // -1: run until the window closes
    std::string inputScript;
    std::string recordFile;
    std::string dumpFile;
    std::string screenshotFile;
    long long screenshotFrame = -1; // -1: the last frame
    std::string dataDir;
    std::optional<int> seed;
    std::string course;           // segment names, comma-separated, that open the trap course
    std::optional<Vector2> spawn; // world units: where the player starts in the first scene
    std::string logFile;
    int notch = 0;                // pixels of a simulated notch on each side edge
    bool mute = false;
    bool fullscreen = false;
    bool help = false;
    std::string decodeSave;       // print a save file's JSON and exit
    std::string renderAudio;      // write a WAV of the game's sound effects and exit
    std::string ads;              // the house ads' fill: always, never, delay:SECONDS; empty: the default
    bool stats = false;           // print the analytics summary and exit
    bool version = false;         // print the version and exit
    bool verbose = false;         // the whole debug log on standard error, not only warnings and errors

    static constexpr float kMaxSpawn = 100000; // units: as far as any number in a scene file goes
    static constexpr long long kDefaultHeadlessFrames = 600; // 10 s of game when --headless has no --frames

    // The last frame the run will reach; 0 when the window decides.
    long long LastFrame() const { return frames > 0 ? frames : (headless ? kDefaultHeadlessFrames : 0); }

    // False with a message on a bad argument, or on options that could not
    // do what they say together.
    static bool Parse(int argc, const char* const* argv, CommandLine& out, std::string& error);
    static std::string Usage();
    static std::string Version();
};
