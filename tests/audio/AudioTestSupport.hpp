#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Engine.hpp"

namespace audiotest {
constexpr float kFrame = 1 / 60.f; // s

// A quiet clip of `seconds`, made in memory so tests know its length exactly.
inline std::shared_ptr<const AudioClip> MakeClip(const std::string& name, float seconds, bool loops = false)
{
    constexpr float kLevel = 0.1f;
    const auto count = static_cast<size_t>(std::lround(seconds * AudioClip::kSampleRate));
    return std::make_shared<AudioClip>(name, std::vector<float>(count, kLevel), loops);
}

// Whole frames until at least `seconds` have passed.
inline void RunFor(Engine& engine, float seconds)
{
    const int frames = static_cast<int>(std::ceil(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}
} // namespace audiotest
