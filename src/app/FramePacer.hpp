#pragma once
#include <chrono>

// Hands out frame times with long stalls clamped, so a hitch does not make
// the game jump ahead. MainLoop keeps the frames at their rate.
class FramePacer {
public:
    FramePacer();
    // Seconds since the last call shared among the `frames` frames that run
    // now, each at most kMaxDelta.
    float NextDelta(int frames = 1);

    static constexpr float kMaxDelta = 0.1f; // s: a longer stall counts as this much a frame

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
};
