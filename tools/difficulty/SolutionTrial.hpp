#pragma once
#include <string>
#include <vector>

#include "platform/input/InputScript.hpp"

// One solution script replayed headless the way the solution test does it:
// seed pinned, a fresh data folder, a segment pinned right after the course's
// opening one. A trial passes when a level's end portal loads another scene,
// or a segment is scored with the player alive after the script's last event.
class SolutionTrial {
public:
    // `name` is a solution's stem: "Trap_05" plays in the course, "Level3" is its own scene.
    SolutionTrial(std::string name, std::vector<InputScript::Entry> entries, int seed);

    struct Result {
        bool passed = false;
        long long frames = 0;   // frames run until the outcome was known
        long long deathFrame = 0; // 0: never died
        std::string error;
    };
    // Replays the entries, each moved by shifts[i] frames (empty: as written).
    Result Run(const std::vector<long long>& shifts) const;

    // Called every `every` frames with the player's position while running (for --trace).
    struct Sample {
        long long frame;
        float x, y;
        bool dead;
    };
    Result Trace(long long every, std::vector<Sample>& out) const;

    // Frames to run instead of the script's last event + kFramesAfterLastEvent (0: those).
    void SetFrames(long long frames) { frames_ = frames; }

    static constexpr long long kFramesAfterLastEvent = 120; // 2 s to land and settle
    static constexpr int kPointsForOpeningAndSegment = 2;

private:
    Result Play(const std::vector<long long>& shifts, long long traceEvery, std::vector<Sample>* trace) const;
    bool IsLevel() const;
    std::string Script(const std::vector<long long>& shifts) const;

    std::string name_;
    std::vector<InputScript::Entry> entries_;
    int seed_;
    long long frames_ = 0;
};
