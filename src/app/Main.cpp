/*
 * Turns the command line into one run of the game and an exit code. main first handles the jobs
 * that need no game (help, version, decoding a save, rendering audio, statistics), then settles
 * the data folder, opens the window unless headless, builds the host, applies the options and
 * loads the first scene. From there RunHeadless loops over frames itself, or WindowRunner does,
 * and both end in Finish. The exit code is 2 for bad arguments or an unusable log file, input
 * script, record file or spawn, and 1 for the other failures.
 */
#include <iostream>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameHost.hpp"
#include "app/WindowRunner.hpp"
#include "platform/core/AssetFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneDumper.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/Window.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DataFolderLock.hpp"
#include "platform/storage/ScratchFolder.hpp"
#include "game/GameDataFile.hpp"
#include "game/AnalyticsSummary.hpp"
#include "game/GameState.hpp"
#include "platform/services/AdFill.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "triggers/LevelController.hpp"

namespace {
std::vector<std::string> SplitCourse(const std::string& list)
{
    std::vector<std::string> names;
    size_t from = 0;
    // Empty names are dropped: "a,,b" gives a and b, and an empty list gives none. The last name
    // has no comma after it, so find's npos is cut down to the list's size; from then passes the
    // size and the loop ends.
    while (from <= list.size()) {
        size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from) names.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    return names;
}

// Where the game starts when no --scene is given: the consent screen, which
// goes on to the main menu.
constexpr const char* kFirstScene = "Consent";

int DecodeSave(const std::string& path)
{
    std::string json, error;
    if (!QV::GameDataFile::DecodeSaveFile(path, json, error)) {
        std::cerr << "snarewood: " << error << '\n';
        return 1;
    }
    std::cout << json << '\n';
    return 0;
}

// The game's sound effects and jingles back to back, to hear (or measure)
// what the mixer makes without a sound device.
int RenderAudio(const std::string& path)
{
    constexpr const char* kClips[] = {"jump", "bounce", "stomp", "coin", "brick_break", "box_bump", "warp",
                                      "pipe_takeoff", "explosion", "checkpoint", "death", "note", "shell_bump",
                                      "arrow_pickup", "grab_spawn"};
    constexpr float kGap = 0.3f; // s of silence between clips
    std::vector<AudioDevice::Cue> cues;
    float at = 0;
    for (const char* name : kClips) {
        auto clip = AudioClip::Load(name);
        // One clip that does not load fails the whole render, so no file is written with a sound
        // left out.
        if (!clip) return 1;
        cues.emplace_back(clip, at);
        // at is the start of the next clip, in seconds: a 0.5 s clip at 0 puts the next one at
        // 0.8. After the loop it also counts the gap behind the last clip, and so does the length
        // printed below.
        at += clip->Length() + kGap;
    }
    if (!AudioDevice::WriteWav(path, AudioDevice::Mix(cues), AudioClip::kSampleRate)) return 1;
    std::cout << "wrote " << path << " (" << at << " s)\n";
    return 0;
}

int RunHeadless(GameHost& host, const CommandLine& args)
{
    const long long frames = args.LastFrame();
    // The limits are measured from this count, so frames run before the loop do not use them up.
    const long long first = Time::frameCount();
    bool shot = false;
    // Counted in frames run, not pictures: a fast-forward runs several a picture.
    while (Time::frameCount() - first < frames && !host.engine().quitRequested()) {
        host.RunFrame();
        // The picture is taken once, at the first count that reaches the wanted frame or passes
        // it: with frame 10 wanted and a fast-forward going from 8 to 12, it is taken at 12.
        if (shot || args.screenshotFrame < 0 || Time::frameCount() - first < args.screenshotFrame) continue;
        shot = true;
        if (!host.Screenshot(args.screenshotFile)) return 1;
    }
    // A negative screenshotFrame means no frame was chosen, so the picture shows the state the run
    // ended in.
    if (!args.screenshotFile.empty() && args.screenshotFrame < 0 && !host.Screenshot(args.screenshotFile)) return 1;
    return 0;
}
// After the last frame: the --dump file, and the exit code.
int Finish(GameHost& host, const CommandLine& args, int code)
{
    std::string error;
    // The dump is written only after a run that succeeded; a failed run keeps its own code, and a
    // failed dump turns 0 into 1.
    if (code == 0 && !args.dumpFile.empty() && !SceneDumper::Write(host.engine(), args.dumpFile, error)) {
        std::cerr << "snarewood: " << error << '\n';
        return 1;
    }
    return code;
}
} // namespace

int main(int argc, char** argv)
{
    CommandLine args;
    std::string error;
    if (!CommandLine::Parse(argc, argv, args, error)) {
        std::cerr << "snarewood: " << error << "\n\n" << CommandLine::Usage();
        return 2;
    }
    if (args.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (args.version) {
        std::cout << CommandLine::Version();
        return 0;
    }
    // The terminal gets what a player should read; --log and --verbose get the rest.
    if (!args.verbose) Log::SetEchoLevel(Log::Level::Warning);
    if (!args.logFile.empty() && !Log::OpenFile(args.logFile)) {
        std::cerr << "snarewood: cannot write the log file " << args.logFile << '\n';
        return 2;
    }
    // Set before the jobs below and before the lock, so that they see the chosen folder.
    if (!args.dataDir.empty()) DataFolder::SetOverride(args.dataDir);
    if (const std::string problem = AssetFolder::EnvironmentProblem(); !problem.empty()) {
        std::cerr << "snarewood: " << problem << '\n';
        return 1;
    }
    if (AssetFolder::Path().empty()) {
        std::cerr << "snarewood: cannot find the game's assets; looked in:";
        for (const std::string& place : AssetFolder::Candidates(AssetFolder::BinaryFolder())) std::cerr << ' ' << place;
        std::cerr << "\nSet " << AssetFolder::kEnvironmentVariable << " to the folder that holds scenes/.\n";
        return 1;
    }
    // These jobs return before a scratch folder, lock or window is made, but after the asset
    // check, so they too need the assets to be found.
    if (!args.decodeSave.empty()) return DecodeSave(args.decodeSave);
    if (!args.renderAudio.empty()) return RenderAudio(args.renderAudio);
    if (args.stats) return QV::AnalyticsSummary::Print(std::cout, std::cerr);
    if (!args.headless && !Window::DisplayAvailable(error)) {
        std::cerr << "snarewood: " << error << "; use --headless to run without a window\n";
        return 1;
    }
    // A headless run (a test, a replay) never touches the player's own saves.
    std::optional<ScratchFolder> scratch;
    if (args.dataDir.empty() && args.headless) {
        scratch.emplace("snarewood-data");
        if (scratch->Path().empty()) {
            std::cerr << "snarewood: cannot make a temporary data folder; give one with --data-dir\n";
            return 1;
        }
        DataFolder::SetOverride(scratch->Path());
    }
    // Held for the run; a second game on the same folder plays on without saving.
    DataFolderLock::Acquire(DataFolder::PersistentDataPath());

    std::unique_ptr<WindowRunner> window;
    if (!args.headless) {
        window = std::make_unique<WindowRunner>(args);
        if (!window->Open(error)) {
            std::cerr << "snarewood: cannot open a window: " << error
                      << "\nIs a display available (DISPLAY or WAYLAND_DISPLAY)? Use --headless to run without one.\n";
            return 1;
        }
    }
    Screen::SetNotch(args.notch);
    // Links go to the desktop only from a window; headless runs log them.
    LinkOpener::SetLaunching(!args.headless);
    // Stays empty without --ads, which the host can tell apart from a fill that was given.
    std::optional<AdFill> fill;
    if (!args.ads.empty()) fill = AdFill::Parse(args.ads);
    auto shared = std::make_shared<GameHost>(GameHost::Options{.headless = args.headless, .mute = args.mute, .ads = fill});
    GameHost& host = *shared;
    if (args.seed) {
        // GameState seeds the random source when it wakes; the override wins.
        QV::GameState::SetSeedOverride(*args.seed);
        // Seeds the draws made before GameState wakes as well.
        Random::InitState(*args.seed);
    }
    if (!args.course.empty()) Snarewood::LevelController::pinnedOrder = SplitCourse(args.course);
    if (!args.inputScript.empty() && !host.SetInputScript(args.inputScript, error)) {
        std::cerr << "snarewood: " << error << '\n';
        return 2;
    }
    if (!args.recordFile.empty() && !host.Record(args.recordFile, error)) {
        std::cerr << "snarewood: " << error << '\n';
        return 2;
    }
    std::string scene = args.scene.empty() ? kFirstScene : args.scene;
    if (!host.LoadScene(scene, error)) {
        std::cerr << "snarewood: cannot start: " << error << '\n';
        return 1;
    }
    // Has to follow LoadScene, since the player to be placed comes with the scene.
    if (args.spawn && !host.PlacePlayer(*args.spawn, error)) {
        std::cerr << "snarewood: --spawn: " << error << '\n';
        return 2;
    }
    host.AddDebugOverlay();
    if (!window) return Finish(host, args, RunHeadless(host, args));
    std::shared_ptr<WindowRunner> runner = std::move(window);
    // The callback holds the runner, the host and its own copy of args, so all three last as long
    // as the loop keeps the callback, whatever becomes of main's locals.
    return runner->Run(shared, [runner, shared, args] { return Finish(*shared, args, 0); });
}
