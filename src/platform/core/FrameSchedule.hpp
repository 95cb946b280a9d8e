#pragma once
#include <chrono>

// When the loop runs the game's frames. While the picture changes, one frame
// a period. Once it has stayed the same for kStillFrames frames (the pause
// layer, a menu at rest), the loop wakes only every kIdleFrames periods, or
// at once when input arrives, and runs the frames due since the last ones in
// a row, presenting only the last: the game still sees the same frames at
// the same rate, only the loop sleeps longer. A change or any input makes it
// frame by frame again.
class FrameSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // The first frame is due at `start`.
    FrameSchedule(int targetFps, Clock::time_point start);

    // When the next frames are due.
    Clock::time_point due() const { return due_; }
    // While idle, input arriving before due() runs the frames at once.
    bool idle() const { return still_ >= kStillFrames; }
    // The game frames to run on waking at `now`: one while active; while
    // idle those due since the last ran, at least one and at most kIdleFrames.
    int FramesDue(Clock::time_point now) const;
    // After `frames` ran, ending at `now`; `changed`: the picture changed or input arrived.
    void Ran(int frames, bool changed, Clock::time_point now);

    static constexpr int kStillFrames = 30; // frames unchanged (0.5 s at 60) before the loop idles
    static constexpr int kIdleFrames = 6;   // periods between idle wakes (0.1 s at 60)

private:
    Clock::duration period_;
    Clock::time_point due_;
    Clock::time_point lastRun_;
    int still_ = 0; // frames run since the picture last changed, up to kStillFrames
};
