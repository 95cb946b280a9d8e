/*
 * Shares out the time since the last call: 0.5 s over 2 frames is 0.25, clamped to 0.1.
 */
#include "app/FramePacer.hpp"

#include <algorithm>

FramePacer::FramePacer() : last_(Clock::now()) {}

float FramePacer::NextDelta(int frames)
{
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last_).count() / static_cast<float>(std::max(frames, 1));
    last_ = now;
    return std::clamp(dt, 0.f, kMaxDelta);
}
