#pragma once
#include "platform/audio/AudioClip.hpp"

#include <cmath>
#include <numbers>

// A gentle one-pole low-pass that takes the fizz off bright chip waves. It never
// overshoots, so it cannot push a sound past its peak.
class LowPassFilter final {
public:
    // cutoff in Hz; 0 or less passes everything.
    explicit LowPassFilter(float cutoff)
        : blend_(cutoff > 0 ? 1.f - std::exp(-2.f * std::numbers::pi_v<float> * cutoff / AudioClip::kSampleRate) : 1.f)
    {
    }

    float Next(float in)
    {
        state_ += blend_ * (in - state_);
        return state_;
    }

private:
    float blend_;
    float state_ = 0;
};
