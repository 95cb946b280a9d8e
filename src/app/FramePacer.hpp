#pragma once
#include <chrono>

// Keeps the window at its target frame rate by sleeping (never spinning) and
// hands out frame times with long stalls clamped, so a hitch does not make
// the game jump ahead.
class FramePacer {
public:
    explicit FramePacer(int targetFps);
    // Seconds since the last call, at most kMaxDelta.
    float NextDelta();
    // Sleeps until the next frame is due; with vsync this usually returns at once.
    void WaitForNextFrame();

    static constexpr float kMaxDelta = 0.1f; // s: a longer stall counts as this much

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    Clock::time_point last_;
    Clock::time_point next_;
};
