#pragma once
#include "platform/audio/Oscillator.hpp"
#include "platform/audio/ParamReader.hpp"

// What .sfx and .tune files may set for the keys they share, and how the wave is read.
class SynthRanges final {
public:
    static constexpr float kMinHz = 10.f;
    static constexpr float kMaxHz = 20000.f;
    static constexpr float kMinDuty = 0.05f;
    static constexpr float kMaxDuty = 0.95f;
    static constexpr float kMaxStage = 10.f;         // seconds for any one envelope stage
    static constexpr float kMaxSlide = 2000.f;       // semitones per second
    static constexpr float kMaxVibratoDepth = 12.f;  // semitones
    static constexpr float kMaxVibratoRate = 60.f;   // Hz
    static constexpr float kSemitonesPerOctave = 12.f;

    // The `wave` key; an unknown name is recorded as the reader's problem.
    static Waveform ReadWave(ParamReader& in, Waveform fallback);
};
