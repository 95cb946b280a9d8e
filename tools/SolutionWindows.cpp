// Prints, for each solution script, its tightest jump window: how many
// frames one input (a key press with its release) can move, the others
// fixed, and the run still finish on every seed.
//
//   snarewood_windows [--seeds N] [--limit FRAMES] [NAME ...]
//
// NAME is a course segment (Trap_05) or a level (Level3); none: all of them.
// Run from the source tree (it reads assets/).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SolutionRun.hpp"
#include "platform/storage/DataFolder.hpp"

namespace {

constexpr int kDefaultSeeds = 3;        // seeds each nudged run must finish on
constexpr long long kDefaultLimit = 30; // frames searched each way
constexpr const char* kAssets = "assets";

struct Settings {
    int seeds = kDefaultSeeds;
    long long limit = kDefaultLimit;
    std::vector<std::string> names;
};

bool ReadArguments(int argc, char** argv, Settings& s)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--seeds" || arg == "--limit") && i + 1 < argc) {
            const long long value = std::strtoll(argv[++i], nullptr, 10);
            if (value < 1) return false;
            if (arg == "--seeds") s.seeds = static_cast<int>(value);
            else s.limit = value;
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            s.names.push_back(arg);
        }
    }
    return true;
}

// A data folder of our own (one per process, so several can run at once),
// emptied before every run so no save carries over.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "snarewood-windows-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        Clear();
        DataFolder::SetOverride(path_.string());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool ok() const { return !path_.empty(); }
    ~ScratchFolder()
    {
        DataFolder::SetOverride("");
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    void Clear() const
    {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_, ec);
    }

private:
    std::filesystem::path path_;
};

void PrintRow(const SolutionTarget& target, const InputScript& script, const Settings& s, const ScratchFolder& data)
{
    std::vector<int> seeds;
    for (int n = 1; n <= s.seeds; ++n) seeds.push_back(n);
    SolutionRun::Window tightest;
    long long tightestWidth = -1;
    for (int entry : SolutionRun::TimedEntries(script)) {
        SolutionRun::Window w =
            SolutionRun::EntryWindow(target, script, entry, seeds, s.limit, [&data] { data.Clear(); });
        if (tightestWidth < 0 || w.width() < tightestWidth) {
            tightest = w;
            tightestWidth = w.width();
        }
        if (tightestWidth == 0) break; // it does not finish at all
    }
    if (tightest.entry < 0) {
        std::printf("%-10s  (no key presses)\n", target.name.c_str());
        return;
    }
    const auto& e = script.entries()[static_cast<size_t>(tightest.entry)];
    std::printf("%-10s  %4lld frames  %+lld..%+lld  at frame %lld (%s)\n", target.name.c_str(), tightestWidth,
                tightest.earliest, tightest.latest, e.frame, InputScript::KeyName(e.event.key));
}

} // namespace

int main(int argc, char** argv)
{
    Settings s;
    if (!ReadArguments(argc, argv, s)) {
        std::fprintf(stderr, "usage: snarewood_windows [--seeds N] [--limit FRAMES] [NAME ...]\n");
        return 2;
    }
    std::vector<SolutionTarget> targets;
    std::string error;
    if (!SolutionRun::CourseTargets(kAssets, targets, error)) {
        std::fprintf(stderr, "snarewood_windows: %s\n", error.c_str());
        return 1;
    }
    for (const SolutionTarget& level : SolutionRun::LevelTargets()) targets.push_back(level);

    ScratchFolder data;
    if (!data.ok()) {
        std::fprintf(stderr, "snarewood_windows: cannot make a data folder in %s\n",
                     std::filesystem::temp_directory_path().c_str());
        return 1;
    }
    std::printf("%-10s  %s\n", "solution", "tightest window: frames, earliest..latest move, the input");
    for (const SolutionTarget& target : targets) {
        if (!s.names.empty() && std::find(s.names.begin(), s.names.end(), target.name) == s.names.end()) continue;
        InputScript script;
        if (!script.Load(SolutionRun::ScriptPath(kAssets, target), error)) {
            std::fprintf(stderr, "snarewood_windows: %s\n", error.c_str());
            return 1;
        }
        PrintRow(target, script, s, data);
    }
    return 0;
}
