/*
 * Measures the level of sample buffers and keeps it in bounds, either with one gain for a whole
 * buffer or sample by sample. The functions keep no state between calls.
 */
#include "platform/audio/SampleTools.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kEdgeFadeSeconds = 0.002f;
constexpr float kLimiterKnee = 0.8f; // full scale fraction where soft limiting starts
} // namespace

float SampleTools::Peak(const std::vector<float>& samples)
{
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float SampleTools::Rms(const std::vector<float>& samples)
{
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return float(std::sqrt(sum / double(samples.size())));
}

bool SampleTools::LimitPeak(std::vector<float>& samples)
{
    float peak = Peak(samples);
    if (peak <= kFullScale) return false;
    // One gain for the whole buffer keeps its shape: a peak of 1.9 gives 0.5, so the loudest
    // sample ends at 0.95.
    float gain = kSafePeak / peak;
    for (float& s : samples) s *= gain;
    return true;
}

float SampleTools::EdgeFade(float t, float duration)
{
    float in = t / kEdgeFadeSeconds;
    float out = (duration - t) / kEdgeFadeSeconds;
    // The nearer edge decides: 1 ms from either end gives 0.5, and times outside the sound give 0.
    return std::clamp(std::min(in, out), 0.f, 1.f);
}

float SampleTools::SoftLimit(float sample)
{
    float size = std::fabs(sample);
    if (size <= kLimiterKnee) return sample;
    // NaN gets past the comparison above, which is false for it, and becomes silence here, as
    // infinity does.
    if (!std::isfinite(size)) return 0.f;
    constexpr float room = kFullScale - kLimiterKnee;
    // tanh starts with slope 1, so the bend joins the straight part without a corner. A size of 1
    // gives 0.8 + 0.2 * tanh(1), about 0.95.
    float bent = kLimiterKnee + room * std::tanh((size - kLimiterKnee) / room);
    return std::copysign(bent, sample);
}
