#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Oscillator.hpp"
#include "platform/audio/ParamReader.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Renders a sound effect from a .sfx file: one chip voice with a pitch glide or an
// arpeggio, vibrato, an attack / sustain / decay envelope and an optional low-pass.
// The keys are described in assets/sounds/README.md.
class SfxSynth final {
public:
    // Nullopt and `error` ("line 3: ...") when a key is unknown or a value is out of range.
    // `finish`, when set, goes over the samples before they are handed out.
    static std::optional<AudioClip> Render(const std::string& name, std::string_view text, std::string& error,
                                           const AudioClip::Finish& finish = {});

private:
    struct Params {
        Waveform wave = Waveform::Square;
        float duty = 0.5f;       // fraction of a square cycle spent high
        float freq = 440.f;      // Hz at the start
        float freqEnd = 440.f;   // Hz at the end, reached by an even glide in pitch
        float slide = 0.f;       // semitones per second, on top of the rest
        std::vector<float> notes; // Hz, an arpeggio played in turn; the last one is held
        float noteTime = 0.08f;  // seconds per arpeggio note
        float vibratoDepth = 0;  // semitones
        float vibratoRate = 6.f; // Hz
        float attack = 0.005f;   // seconds rising to full volume
        float sustain = 0.1f;    // seconds held at full volume
        float decay = 0.1f;      // seconds falling to silence
        float volume = 0.5f;     // 0..1, the loudest point
        float lowpass = 0;       // Hz cutoff, 0 for none
    };

    static std::optional<Params> Read(const ParamFile& file, std::string& error);
    static void ReadPitch(ParamReader& in, Params& p);
    static float FrequencyAt(const Params& p, float t, float duration);
    static float EnvelopeAt(const Params& p, float t);
    static std::vector<float> Synthesise(const Params& p);
};
