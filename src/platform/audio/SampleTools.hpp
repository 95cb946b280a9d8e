#pragma once
#include <vector>

// Measurements and safety passes over rendered samples.
class SampleTools final {
public:
    static constexpr float kFullScale = 1.f;
    static constexpr float kSafePeak = 0.95f; // what an over-loud render is turned down to

    static float Peak(const std::vector<float>& samples);
    static float Rms(const std::vector<float>& samples);
    // Turns the whole buffer down to kSafePeak when it would clip; true if it did.
    static bool LimitPeak(std::vector<float>& samples);
    // Leaves quiet samples alone and bends loud ones smoothly towards full scale, so a
    // pile-up of voices saturates gently instead of clipping harshly. Never exceeds 1.
    static float SoftLimit(float sample);
    // Gain 0..1 at time t (s) into a sound of this length (s): a short fade at both
    // ends so nothing starts or stops with a click.
    static float EdgeFade(float t, float duration);
};
