// Measures how tight each solution script is: for every jump, how many
// frames it can come earlier or later, the rest of the script fixed, and the
// run still finish. One row a script:
//
//   snarewood-difficulty [--reach N] [--seed N] [--every-event] [--detail] SCRIPT...
//   snarewood-difficulty --trace N [--frames F] SCRIPT   the player's position every N frames
//
// A script is named after what it plays: Trap_NN.txt in the course, LevelN.txt its level.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "JumpWindows.hpp"
#include "SolutionTrial.hpp"
#include "platform/core/Log.hpp"

namespace {
constexpr long long kDefaultReach = 12; // frames searched each way: wider windows print as "≥"
constexpr int kDefaultSeed = 1;
constexpr double kFramesPerSecond = 60.0;

struct Args {
    long long reach = kDefaultReach;
    int seed = kDefaultSeed;
    bool everyEvent = false;
    bool detail = false;
    long long trace = 0;
    long long frames = 0;
    std::vector<std::string> scripts;
};

bool ParseArgs(int argc, char** argv, Args& args)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto number = [&](long long& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            out = std::strtoll(argv[++i], &end, 10);
            return *end == '\0' && out >= 0;
        };
        long long n = 0;
        if (a == "--reach" && number(n)) args.reach = n;
        else if (a == "--seed" && number(n)) args.seed = static_cast<int>(n);
        else if (a == "--trace" && number(n) && n > 0) args.trace = n;
        else if (a == "--frames" && number(n)) args.frames = n;
        else if (a == "--every-event") args.everyEvent = true;
        else if (a == "--detail") args.detail = true;
        else if (!a.empty() && a[0] != '-') args.scripts.push_back(a);
        else {
            std::cerr << "snarewood-difficulty: bad argument " << a << '\n';
            return false;
        }
    }
    return !args.scripts.empty();
}

int Trace(const SolutionTrial& trial, long long every)
{
    std::vector<SolutionTrial::Sample> samples;
    SolutionTrial::Result result = trial.Trace(every, samples);
    for (const auto& s : samples)
        std::printf("%lld %.2f %.2f%s\n", s.frame, static_cast<double>(s.x), static_cast<double>(s.y),
                    s.dead ? " dead" : "");
    std::printf("%s after %lld frames\n", result.passed ? "finished" : "not finished", result.frames);
    return result.passed ? 0 : 1;
}

// One script's row (and with --detail a line per input), written at once so
// parallel runs do not interleave.
int Measure(const std::string& path, const Args& args)
{
    InputScript script;
    std::string error;
    if (!script.Load(path, error)) {
        std::cerr << "snarewood-difficulty: " << error << '\n';
        return 1;
    }
    const std::string name = std::filesystem::path(path).stem().string();
    SolutionTrial trial(name, script.entries(), args.seed);
    SolutionTrial::Result asWritten = trial.Run({});
    if (!asWritten.passed) {
        std::cerr << "snarewood-difficulty: " << path << " does not finish as written"
                  << (asWritten.error.empty() ? "" : ": " + asWritten.error)
                  << (asWritten.deathFrame ? " (dies at frame " + std::to_string(asWritten.deathFrame) + ")" : "")
                  << '\n';
        return 1;
    }
    auto inputs = JumpWindows::Inputs(script.entries(), args.everyEvent);
    auto windows = JumpWindows::Measure(trial, script.entries().size(), inputs, args.reach);
    const JumpWindows::Window* tight = JumpWindows::Tightest(windows);

    std::ostringstream out;
    std::string window = "-";
    if (tight) window = (tight->capped ? ">=" : "") + std::to_string(tight->Width());
    char row[160];
    std::snprintf(row, sizeof row, "%-10s %8.1f %6zu %8s %s\n", name.c_str(),
                  static_cast<double>(asWritten.frames) / kFramesPerSecond, inputs.size(), window.c_str(),
                  tight ? tight->input.what.c_str() : "-");
    out << row;
    if (args.detail)
        for (const auto& w : windows)
            out << "    " << w.input.what << ": " << w.early << " earlier, " << w.late << " later, window "
                << (w.capped ? ">=" : "") << w.Width() << '\n';
    std::cout << out.str() << std::flush;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    Args args;
    if (!ParseArgs(argc, argv, args)) {
        std::cerr << "usage: snarewood-difficulty [--reach N] [--seed N] [--every-event] [--detail] SCRIPT...\n"
                     "       snarewood-difficulty --trace N [--frames F] SCRIPT\n";
        return 2;
    }
    Log::SetEcho(false); // the game's log would bury the table
    if (args.trace) {
        InputScript script;
        std::string error;
        if (!script.Load(args.scripts.front(), error)) {
            std::cerr << "snarewood-difficulty: " << error << '\n';
            return 1;
        }
        std::string name = std::filesystem::path(args.scripts.front()).stem().string();
        SolutionTrial trial(name, script.entries(), args.seed);
        trial.SetFrames(args.frames);
        return Trace(trial, args.trace);
    }
    int code = 0;
    for (const std::string& path : args.scripts) code |= Measure(path, args);
    return code;
}
