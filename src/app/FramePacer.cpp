#include "app/FramePacer.hpp"

#include <algorithm>
#include <thread>

FramePacer::FramePacer(int targetFps)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, targetFps)))),
      last_(Clock::now()), next_(last_ + period_)
{
}

float FramePacer::NextDelta()
{
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(dt, 0.f, kMaxDelta);
}

void FramePacer::WaitForNextFrame()
{
    auto now = Clock::now();
    if (now < next_) std::this_thread::sleep_until(next_);
    // After a stall, start counting again from now instead of rushing to catch up.
    next_ = std::max(next_ + period_, Clock::now());
}
