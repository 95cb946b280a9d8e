#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

enum class Waveform { Square, Triangle, Saw, Sine, Noise };

// One band-limited chip-style voice, stepped one sample at a time at the clip rate.
class Oscillator final {
public:
    // Noise picks a new random level this many times per cycle of its frequency, so note
    // names reach hiss: C6 gives a snare-like crackle, A7 a hi-hat.
    static constexpr float kNoiseStepsPerCycle = 8.f;

    static std::optional<Waveform> ParseWaveform(std::string_view name);

    // duty: fraction of a square cycle spent high (0..1); other shapes ignore it.
    Oscillator(Waveform shape, float duty);

    // Next sample in -1..1 at this frequency (Hz); the phase carries over between calls.
    float Next(float frequency);
    // Back to the start of a cycle, as at a new note.
    void Restart();

private:
    float Square(float step) const;
    float Saw(float step) const;
    float Noise(float step);

    Waveform shape_;
    float duty_;
    float phase_ = 0; // cycles, 0..1
    float noiseLevel_ = 0;
    bool noiseStarted_ = false;
    std::uint32_t noiseState_;
};
