/*
 * Turns the text of one sound effect into samples. ParamFile splits the text, Read converts and
 * checks the settings into Params, and Synthesise runs one oscillator through the filter. Pitch
 * and loudness follow from the time of a sample alone, while the oscillator carries its phase
 * along, so samples must be made in order. Bad input ends with an error before any synthesis.
 */
#include "platform/audio/SfxSynth.hpp"

#include "platform/audio/LowPassFilter.hpp"
#include "platform/audio/NoteSequence.hpp"
#include "platform/audio/SampleTools.hpp"
#include "platform/audio/SynthRanges.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
using R = SynthRanges;
constexpr float kMinNoteTime = 0.005f; // seconds
constexpr float kMaxNoteTime = 2.f;    // seconds

// The reader refuses a key that is not listed here, so a new setting needs an entry here as well
// as a read.
const std::vector<std::string_view> kKeys = {"wave", "duty", "freq", "freq_end", "slide", "notes",
                                             "note_time", "vibrato_depth", "vibrato_rate", "attack",
                                             "sustain", "decay", "volume", "lowpass"};
} // namespace

std::optional<AudioClip> SfxSynth::Render(const std::string& name, std::string_view text, std::string& error,
                                          const AudioClip::Finish& finish)
{
    auto file = ParamFile::Parse(text, error);
    if (!file) return std::nullopt;
    if (!file->Sections().empty()) {
        error = "line " + std::to_string(file->Sections().front().line) + ": a sound effect has no [sections]";
        return std::nullopt;
    }
    auto params = Read(*file, error);
    if (!params) return std::nullopt;
    auto samples = Synthesise(*params);
    // Has to run before the samples are moved into the clip.
    if (finish) finish(samples);
    return AudioClip(name, std::move(samples), false);
}

std::optional<SfxSynth::Params> SfxSynth::Read(const ParamFile& file, std::string& error)
{
    ParamReader in(file.Header(), kKeys);
    Params p;
    p.wave = R::ReadWave(in, p.wave);
    p.duty = in.Number("duty", p.duty, R::kMinDuty, R::kMaxDuty);
    ReadPitch(in, p);
    p.vibratoDepth = in.Number("vibrato_depth", p.vibratoDepth, 0, R::kMaxVibratoDepth);
    p.vibratoRate = in.Number("vibrato_rate", p.vibratoRate, 0, R::kMaxVibratoRate);
    p.attack = in.Number("attack", p.attack, 0, R::kMaxStage);
    p.sustain = in.Number("sustain", p.sustain, 0, R::kMaxStage);
    p.decay = in.Number("decay", p.decay, 0, R::kMaxStage);
    p.volume = in.Number("volume", p.volume, 0, 1);
    p.lowpass = in.Number("lowpass", p.lowpass, 0, R::kMaxHz);
    // Single stages may be 0, but not the sum, because FrequencyAt divides by it.
    if (in.Ok() && p.attack + p.sustain + p.decay <= 0)
        in.Fail(in.Line("sustain"), "attack + sustain + decay must be longer than 0 seconds");
    if (!in.Ok()) {
        error = in.Error();
        return std::nullopt;
    }
    return p;
}

void SfxSynth::ReadPitch(ParamReader& in, Params& p)
{
    p.freq = in.Number("freq", p.freq, R::kMinHz, R::kMaxHz);
    // Falls back to the freq just read, so a file with only `freq = 200` holds 200 Hz instead of
    // gliding to 440. That is why freq is read first.
    p.freqEnd = in.Number("freq_end", p.freq, R::kMinHz, R::kMaxHz);
    p.slide = in.Number("slide", p.slide, -R::kMaxSlide, R::kMaxSlide);
    p.noteTime = in.Number("note_time", p.noteTime, kMinNoteTime, kMaxNoteTime);
    auto lines = in.Lines("notes");
    if (lines.empty() || !in.Ok()) return;
    if (in.Has("freq") || in.Has("freq_end")) {
        in.Fail(lines.front()->line, "'notes' replaces 'freq' and 'freq_end': set one or the other");
        return;
    }
    NoteSequence sequence;
    std::string error;
    // Several notes lines join into one arpeggio. A sound effect has no patterns, so an empty map
    // is passed.
    for (const auto* line : lines)
        if (!sequence.Append(line->value, {}, error)) {
            in.Fail(line->line, error);
            return;
        }
    // FrequencyAt would clamp the 0 Hz of a rest up to kMinHz and play it as a tone.
    for (const auto& note : sequence.Notes())
        if (note.frequency <= 0) {
            in.Fail(lines.front()->line, "an arpeggio cannot hold a rest");
            return;
        }
    // Only the pitches are kept; note_time sets the pace, whatever lengths were written.
    for (const auto& note : sequence.Notes()) p.notes.push_back(note.frequency);
}

float SfxSynth::FrequencyAt(const Params& p, float t, float duration)
{
    // The glide is even in pitch, not in Hz: halfway from 200 to 800 it is at 400. Both ends are
    // at least kMinHz, so the ratio is positive.
    float base = p.freq * std::pow(p.freqEnd / p.freq, t / duration);
    if (!p.notes.empty()) {
        auto index = std::size_t(t / p.noteTime);
        // Takes the place of the glide. With three notes of 0.08 s, the third starts at 0.16 s and
        // is held to the end.
        base = p.notes[std::min(index, p.notes.size() - 1)];
    }
    float vibrato = p.vibratoDepth * std::sin(2.f * std::numbers::pi_v<float> * p.vibratoRate * t);
    // Slide and vibrato are both in semitones, so they add up before becoming a factor; +12
    // doubles the frequency.
    float f = base * std::exp2((p.slide * t + vibrato) / R::kSemitonesPerOctave);
    // A steep slide soon leaves the range: 2000 semitones a second passes 166 octaves in one
    // second.
    return std::clamp(f, R::kMinHz, R::kMaxHz);
}

// Straight up, flat, then a curved fall that sounds like a struck note dying away.
float SfxSynth::EnvelopeAt(const Params& p, float t)
{
    // With attack 0 this is false from t = 0 on, so there is no division by zero.
    if (t < p.attack) return t / p.attack;
    t -= p.attack;
    // With decay 0 the level stays full to the end, and EdgeFade alone brings it down.
    if (t < p.sustain || p.decay <= 0) return 1.f;
    // Halfway through the decay left is 0.5 and the level 0.25.
    float left = 1.f - std::min(1.f, (t - p.sustain) / p.decay);
    return left * left;
}

std::vector<float> SfxSynth::Synthesise(const Params& p)
{
    float duration = p.attack + p.sustain + p.decay;
    auto count = std::size_t(std::lround(duration * AudioClip::kSampleRate));
    std::vector<float> out(count);
    Oscillator osc(p.wave, p.duty);
    LowPassFilter filter(p.lowpass);
    for (std::size_t i = 0; i < count; ++i) {
        float t = float(i) / AudioClip::kSampleRate;
        float level = EnvelopeAt(p, t) * SampleTools::EdgeFade(t, duration) * p.volume;
        // The level is applied after the filter, so the fades also shape whatever the filter puts
        // out at the edges.
        out[i] = filter.Next(osc.Next(FrequencyAt(p, t, duration))) * level;
    }
    return out;
}
