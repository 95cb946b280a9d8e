#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputScript.hpp"

// One solution script and what it must reach: a course segment pinned right
// after the opening one and scored with the player alive, or a level played
// from its first frame into the end portal that loads `nextScene`.
struct SolutionTarget {
    std::string name;                // the script's file stem in assets/solutions/
    std::string scene;               // the scene it plays
    std::vector<std::string> course; // segments pinned to open the course
    int minScore = 0;                // GameState's current_score at the end, at least
    std::string nextScene;           // a level: the scene its end portal loads
    int levelsDone = 0;              // a level: the slot's level at the end, at least
};

// Plays solution scripts the way `--input` does, with the whole script or one
// of its events moved in time, so the test and the difficulty table measure
// how far a human may be off and still finish.
class SolutionRun {
public:
    struct Outcome {
        bool finished = false;
        int score = 0;
        bool alive = false;
        float x = 0, y = 0;  // units: the player at the end
        long long frames = 0;
        std::string scene;  // the scene running (or loading) at the end
        int slotLevel = 0;  // the slot's unlocked level at the end
        std::string Describe(const SolutionTarget& target) const;
    };

    static constexpr long long kFramesAfterLastEvent = 120; // 2 s to land and settle
    static constexpr int kPointsForOpeningAndSegment = 2;
    static constexpr const char* kCourseScene = "GameScene";
    static constexpr int kLevels = 5;

    // The course's numbered segments (from the course scene's `traps`, after
    // the opening one) and the levels; false with a message naming the file.
    static bool CourseTargets(const std::string& assets, std::vector<SolutionTarget>& out, std::string& error);
    static std::vector<SolutionTarget> LevelTargets();
    static std::string ScriptPath(const std::string& assets, const SolutionTarget& target);

    // The script as text with every event `shift` frames later, and the key
    // press at entry `moved` (when not negative) with its release `by` frames
    // more: one input moved whole, a jump keeps its height. No event before frame 1.
    static std::string Retimed(const InputScript& script, long long shift, int moved = -1, long long by = 0);

    // Plays `scriptText` on a fresh host with `seed` into the current data
    // folder; false with `error` when the scene or the script cannot be used.
    static bool Play(const SolutionTarget& target, const std::string& scriptText, int seed, Outcome& out,
                     std::string& error);

    // The frames the press at `entry` can move (earlier, later) with every
    // other input fixed and the run still finishing on every seed, searched
    // out to `limit`; `beforeEachRun` gives each run a fresh data folder.
    struct Window {
        int entry = -1;
        long long earliest = 0; // frames, <= 0
        long long latest = 0;   // frames, >= 0
        long long width() const { return latest - earliest + 1; }
    };
    static Window EntryWindow(const SolutionTarget& target, const InputScript& script, int entry,
                              const std::vector<int>& seeds, long long limit,
                              const std::function<void()>& beforeEachRun);
    // The entries a window is measured for: every key press (a jump, a run
    // start, a shot); releases and the rest move with nothing to aim at.
    static std::vector<int> TimedEntries(const InputScript& script);
};
