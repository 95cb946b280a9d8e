#include "app/FramePacer.hpp"

#include <algorithm>

FramePacer::FramePacer() : last_(Clock::now()) {}

float FramePacer::NextDelta()
{
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(dt, 0.f, kMaxDelta);
}
