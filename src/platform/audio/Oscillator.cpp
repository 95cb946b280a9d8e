#include "platform/audio/Oscillator.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SynthRanges.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr std::uint32_t kNoiseSeed = 0x2545F491u; // fixed, so every render is identical
constexpr float kNyquistFraction = 0.5f;
constexpr int kNoiseShift = 8;                        // keep the top 24 bits of the state
constexpr float kNoiseHalfRange = float(1u << 23);    // maps those bits to 0..2

// Smooths a hard edge at phase 0 over one sample either side (polyBLEP), which removes
// the aliasing hiss of naive square and saw waves without dulling them.
float EdgeCorrection(float t, float step)
{
    if (t < step) {
        t /= step;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - step) {
        t = (t - 1.f) / step;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

float Wrap01(float t) { return t - std::floor(t); }
} // namespace

std::optional<Waveform> Oscillator::ParseWaveform(std::string_view name)
{
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    if (name == "sine") return Waveform::Sine;
    if (name == "noise") return Waveform::Noise;
    return std::nullopt;
}

Oscillator::Oscillator(Waveform shape, float duty)
    : shape_(shape), duty_(std::clamp(duty, SynthRanges::kMinDuty, SynthRanges::kMaxDuty)),
      noiseState_(kNoiseSeed)
{
}

void Oscillator::Restart() { phase_ = 0; }

float Oscillator::Next(float frequency)
{
    float step = frequency / float(AudioClip::kSampleRate);
    if (shape_ == Waveform::Noise) return Noise(step * kNoiseStepsPerCycle);
    if (step > kNyquistFraction) step = kNyquistFraction;
    float out = 0;
    switch (shape_) {
    case Waveform::Square: out = Square(step); break;
    case Waveform::Saw: out = Saw(step); break;
    case Waveform::Triangle: out = 1.f - 4.f * std::fabs(phase_ - 0.5f); break;
    case Waveform::Sine: out = std::sin(2.f * std::numbers::pi_v<float> * phase_); break;
    case Waveform::Noise: break;
    }
    phase_ = Wrap01(phase_ + step);
    return out;
}

// A narrow pulse is lopsided; centring it keeps it from thumping at note edges, and
// scaling keeps its peak at 1.
float Oscillator::Square(float step) const
{
    float level = phase_ < duty_ ? 1.f : -1.f;
    level += EdgeCorrection(phase_, step);
    level -= EdgeCorrection(Wrap01(phase_ + 1.f - duty_), step);
    float mean = 2.f * duty_ - 1.f;
    float peak = 1.f + std::fabs(mean);
    return (level - mean) / peak;
}

float Oscillator::Saw(float step) const
{
    return 2.f * phase_ - 1.f - EdgeCorrection(phase_, step);
}

float Oscillator::Noise(float step)
{
    phase_ += step;
    if (phase_ >= 1.f || !noiseStarted_) {
        phase_ = Wrap01(phase_);
        noiseStarted_ = true;
        // xorshift32: cheap and the same on every machine.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        noiseLevel_ = float(noiseState_ >> kNoiseShift) / kNoiseHalfRange - 1.f;
    }
    return noiseLevel_;
}
