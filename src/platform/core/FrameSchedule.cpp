#include "platform/core/FrameSchedule.hpp"

#include <algorithm>

FrameSchedule::FrameSchedule(int targetFps, Clock::time_point start)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, targetFps)))),
      due_(start), lastRun_(start)
{
}

int FrameSchedule::FramesDue(Clock::time_point now) const
{
    if (!idle()) return 1;
    const double periods = std::chrono::duration<double>(now - lastRun_) / period_;
    // Rounded: a wake a little early or late still runs the frames of its periods.
    return std::clamp(static_cast<int>(periods + 0.5), 1, kIdleFrames);
}

void FrameSchedule::Ran(int frames, bool changed, Clock::time_point now)
{
    const bool wasIdle = idle();
    still_ = changed ? 0 : std::min(still_ + std::max(frames, 1), kStillFrames);
    lastRun_ = now;
    if (idle()) {
        due_ = now + kIdleFrames * period_;
        return;
    }
    // Woken early from idle by input: the periods count again from now.
    const Clock::time_point base = wasIdle ? now : due_;
    // After a stall, count again from now instead of rushing to catch up.
    due_ = std::max(base + period_, now);
}
