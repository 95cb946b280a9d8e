/*
 * Reads the wave setting through a ParamReader, giving the fallback when it is unset or unknown.
 */
#include "platform/audio/SynthRanges.hpp"

Waveform SynthRanges::ReadWave(ParamReader& in, Waveform fallback)
{
    if (!in.Has("wave")) return fallback;
    std::string wave = in.Word("wave", "");
    if (auto shape = Oscillator::ParseWaveform(wave)) return *shape;
    // Fail keeps an earlier problem if there is one.
    in.Fail(in.Line("wave"), "unknown wave '" + wave + "' (square, triangle, saw, sine or noise)");
    return fallback;
}
