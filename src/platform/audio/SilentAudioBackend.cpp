#include "platform/audio/SilentAudioBackend.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/VoiceMixer.hpp"

#include <cmath>

namespace {
// A frame longer than this (a stall in a debugger) is cut short rather than skipping hours.
constexpr float kMaxFrameSeconds = 60.f;
}

void SilentAudioBackend::Advance(float dt, VoiceMixer& mixer)
{
    if (!(dt > 0)) return; // also refuses NaN
    elapsed_ += double(std::fmin(dt, kMaxFrameSeconds));
    auto target = std::llround(elapsed_ * AudioClip::kSampleRate);
    mixer.Skip(target - consumed_);
    consumed_ = target;
}
