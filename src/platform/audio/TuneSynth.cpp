/*
 * Turns the text of a tune into one mixed buffer. Prepare parses and checks the tune, works out
 * its length with FrameCount and hands the clip a function that runs Synthesise when called;
 * Render asks for the samples straight away. Read takes the patterns first, then the channels that
 * use them, then checks the lengths. Synthesise renders channels note by note and adds them up,
 * folding a loop's tail back onto its start. FrameCount and Synthesise must agree on the length,
 * so both place notes with NoteStart and NoteFrames.
 */
#include "platform/audio/TuneSynth.hpp"

#include "platform/audio/LowPassFilter.hpp"
#include "platform/audio/ParamReader.hpp"
#include "platform/audio/SampleTools.hpp"
#include "platform/audio/SynthRanges.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace {
constexpr float kMinTempo = 20.f;  // bpm
constexpr float kMaxTempo = 400.f; // bpm
// The tempo counts quarter notes: at 120 bpm a whole note lasts 4 * 60 / 120 = 2 seconds.
constexpr double kQuartersPerWhole = 4.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr float kVibratoFadeIn = 0.15f;   // seconds for delayed vibrato to reach full depth
constexpr float kMaxTranspose = 48.f;     // semitones
constexpr float kMinGate = 0.05f;         // of a note's length; shorter would not sound
using R = SynthRanges;
// Lengths are sums of fractions such as 1/12, so channels that match on paper can differ in the
// last bits.
constexpr double kLengthTolerance = 1e-9; // whole notes

const std::vector<std::string_view> kHeaderKeys = {"tempo", "loop"};
// Has to name each single setting ReadChannel reads, as the reader refuses the rest.
const std::vector<std::string_view> kChannelKeys = {
    "wave", "duty", "volume", "attack", "decay", "sustain_level", "release", "gate", "vibrato_depth",
    "vibrato_rate", "vibrato_delay", "slide", "transpose", "lowpass"};
// Passed as list keys, so a long part can be spread over several notes lines.
const std::vector<std::string_view> kNoteKeys = {"notes"};

// Prints the number unchanged: one whole note counts as one bar.
std::string Bars(double wholeNotes)
{
    std::ostringstream out;
    out << wholeNotes;
    return out.str();
}

// Joins the notes lines of a section in file order and stops at the first bad one. The problem is
// also recorded in the reader, so callers can test Ok instead of the result.
bool ReadNotes(ParamReader& in, const NoteSequence::Patterns& patterns, NoteSequence& notes)
{
    std::string error;
    for (const auto* line : in.Lines("notes"))
        if (!notes.Append(line->value, patterns, error)) {
            in.Fail(line->line, error);
            return false;
        }
    return true;
}
} // namespace

std::optional<AudioClip> TuneSynth::Render(const std::string& name, std::string_view text, std::string& error)
{
    auto clip = Prepare(name, text, error);
    if (clip) clip->samples();
    return clip;
}

std::optional<AudioClip> TuneSynth::Prepare(const std::string& name, std::string_view text, std::string& error,
                                            AudioClip::Finish finish)
{
    auto file = ParamFile::Parse(text, error);
    if (!file) return std::nullopt;
    auto tune = Read(*file, error);
    if (!tune) return std::nullopt;
    // Length and loop flag are taken before the capture below moves the tune away.
    std::size_t frames = FrameCount(*tune);
    bool loop = tune->loop;
    // The function owns the tune and finish, so it needs neither the text nor the parsed file when
    // it runs.
    return AudioClip(name, frames, loop, [tune = std::move(*tune), finish = std::move(finish)] {
        auto samples = Synthesise(tune);
        if (finish) finish(samples);
        return samples;
    });
}

std::optional<TuneSynth::Tune> TuneSynth::Read(const ParamFile& file, std::string& error)
{
    Tune tune;
    ParamReader header(file.Header(), kHeaderKeys);
    tune.tempo = header.Number("tempo", tune.tempo, kMinTempo, kMaxTempo);
    tune.loop = header.Flag("loop", tune.loop);
    if (!header.Ok()) {
        error = header.Error();
        return std::nullopt;
    }
    // Patterns are read in a pass of their own, so a channel may use one written further down the
    // file.
    NoteSequence::Patterns patterns;
    if (!ReadPatterns(file, patterns, error)) return std::nullopt;
    for (const auto& section : file.Sections()) {
        // Only patterns are skipped here; ReadPatterns has already refused other kinds.
        if (section.kind != "channel") continue;
        auto channel = ReadChannel(section, patterns, error);
        if (!channel) return std::nullopt;
        // Tested before the channel is added, so the error names the line of the first one too
        // many.
        if (tune.channels.size() == kMaxChannels) {
            error = "line " + std::to_string(section.line) + ": more than " + std::to_string(kMaxChannels) +
                    " channels";
            return std::nullopt;
        }
        tune.channels.push_back(std::move(*channel));
    }
    if (tune.channels.empty()) {
        error = "a tune needs at least one [channel name] section with notes";
        return std::nullopt;
    }
    if (!CheckLimits(tune, error)) return std::nullopt;
    // Channels of a tune that plays once may end at different times.
    if (tune.loop && !CheckLoopLengths(tune, error)) return std::nullopt;
    return tune;
}

// Patterns are read in file order, so one can use those above it but never itself.
bool TuneSynth::ReadPatterns(const ParamFile& file, NoteSequence::Patterns& patterns, std::string& error)
{
    for (const auto& section : file.Sections()) {
        if (section.kind == "channel") continue;
        auto where = "line " + std::to_string(section.line) + ": ";
        if (section.kind != "pattern") {
            error = where + "unknown section [" + section.kind + "] (use [channel name] or [pattern name])";
            return false;
        }
        if (patterns.count(section.name)) {
            error = where + "pattern '" + section.name + "' is defined twice";
            return false;
        }
        // No single settings are known here, so a pattern can hold nothing but notes lines.
        ParamReader in(section, {}, kNoteKeys);
        NoteSequence notes;
        ReadNotes(in, patterns, notes);
        // Without the Ok test a failed read would still be caught below, but this keeps the empty
        // check to sequences that were read in full.
        if (in.Ok() && notes.Empty()) in.Fail(section.line, "pattern '" + section.name + "' has no notes");
        if (!in.Ok()) {
            error = in.Error();
            return false;
        }
        patterns.emplace(section.name, std::move(notes));
    }
    return true;
}

std::optional<TuneSynth::Channel> TuneSynth::ReadChannel(const ParamFile::Section& section,
                                                         const NoteSequence::Patterns& patterns, std::string& error)
{
    ParamReader in(section, kChannelKeys, kNoteKeys);
    Channel c;
    c.name = section.name;
    c.wave = R::ReadWave(in, c.wave);
    c.duty = in.Number("duty", c.duty, R::kMinDuty, R::kMaxDuty);
    c.volume = in.Number("volume", c.volume, 0, 1);
    c.attack = in.Number("attack", c.attack, 0, R::kMaxStage);
    c.decay = in.Number("decay", c.decay, 0, R::kMaxStage);
    c.sustainLevel = in.Number("sustain_level", c.sustainLevel, 0, 1);
    c.release = in.Number("release", c.release, 0, R::kMaxStage);
    c.gate = in.Number("gate", c.gate, kMinGate, 1);
    c.vibratoDepth = in.Number("vibrato_depth", c.vibratoDepth, 0, R::kMaxVibratoDepth);
    c.vibratoRate = in.Number("vibrato_rate", c.vibratoRate, 0, R::kMaxVibratoRate);
    c.vibratoDelay = in.Number("vibrato_delay", c.vibratoDelay, 0, R::kMaxStage);
    c.slide = in.Number("slide", c.slide, -R::kMaxSlide, R::kMaxSlide);
    c.transpose = in.Number("transpose", c.transpose, -kMaxTranspose, kMaxTranspose);
    c.lowpass = in.Number("lowpass", c.lowpass, 0, R::kMaxHz);
    // Lines still returns entries after a problem, unlike the typed reads, so the notes are
    // skipped explicitly.
    if (in.Ok()) ReadNotes(in, patterns, c.notes);
    if (in.Ok() && c.notes.Empty()) in.Fail(section.line, "channel '" + c.name + "' has no notes");
    if (!in.Ok()) {
        error = in.Error();
        return std::nullopt;
    }
    return c;
}

// Compares the channels with the first one. The longest channel sets the loop length, so a shorter
// one would run out of notes and wait for it on each pass.
bool TuneSynth::CheckLoopLengths(const Tune& tune, std::string& error)
{
    const auto& first = tune.channels.front();
    for (const auto& c : tune.channels) {
        if (std::fabs(c.notes.Length() - first.notes.Length()) <= kLengthTolerance) continue;
        error = "a looping tune needs channels of equal length: '" + first.name + "' is " +
                Bars(first.notes.Length()) + " bars, '" + c.name + "' is " + Bars(c.notes.Length());
        return false;
    }
    return true;
}

// Limits the written length, rests included. A release can ring on past it, by at most kMaxStage.
bool TuneSynth::CheckLimits(const Tune& tune, std::string& error)
{
    double wholeNoteSeconds = kQuartersPerWhole * kSecondsPerMinute / tune.tempo;
    for (const auto& c : tune.channels) {
        double seconds = c.notes.Length() * wholeNoteSeconds;
        if (seconds <= kMaxSeconds) continue;
        error = "channel '" + c.name + "' lasts " + std::to_string(std::lround(seconds)) + " s at this tempo; a tune " +
                "may last at most " + std::to_string(std::lround(kMaxSeconds)) + " s";
        return false;
    }
    return true;
}

// Attack to full, decay to the sustain level while held, then release from wherever it is.
float TuneSynth::EnvelopeAt(const Channel& c, float t, float heldSeconds)
{
    // The level while the note is held. The release starts from its value at heldSeconds, so a
    // note let go during the attack fades from the level it had reached instead of jumping.
    auto held = [&c](float at) {
        if (at < c.attack) return at / c.attack;
        float fall = c.decay > 0 ? std::min(1.f, (at - c.attack) / c.decay) : 1.f;
        // With a sustain level of 0.6, halfway through the decay gives 1 - 0.4 * 0.5 = 0.8.
        return 1.f + (c.sustainLevel - 1.f) * fall;
    };
    if (t < heldSeconds) return held(t);
    if (c.release <= 0) return 0.f;
    return held(heldSeconds) * std::max(0.f, 1.f - (t - heldSeconds) / c.release);
}

// Converts the position from the start of the tune and rounds once, so rounding errors do not add
// up from note to note and the channels stay together.
std::size_t TuneSynth::NoteStart(double atWholeNotes, double wholeNoteSeconds)
{
    return std::size_t(std::llround(atWholeNotes * wholeNoteSeconds * AudioClip::kSampleRate));
}

std::size_t TuneSynth::NoteFrames(const Channel& c, float seconds)
{
    return std::size_t(std::lround((seconds * c.gate + c.release) * AudioClip::kSampleRate));
}

// What Synthesise will produce, worked out from the notes alone.
std::size_t TuneSynth::FrameCount(const Tune& tune)
{
    double wholeNoteSeconds = kQuartersPerWhole * kSecondsPerMinute / tune.tempo;
    double longest = 0;
    std::size_t frames = 0;
    for (const auto& c : tune.channels) {
        longest = std::max(longest, c.notes.Length());
        double at = 0;
        for (const auto& note : c.notes.Notes()) {
            // A rest moves the position but makes no sound. The maximum runs over the notes
            // because the last one need not end last: an earlier, longer note can ring beyond it.
            if (note.frequency > 0)
                frames = std::max(frames, NoteStart(at, wholeNoteSeconds) +
                                              NoteFrames(c, float(note.length * wholeNoteSeconds)));
            at += note.length;
        }
    }
    auto body = NoteStart(longest, wholeNoteSeconds);
    // A loop is exactly its written length, since Synthesise folds the tails back in. Otherwise
    // the longer of the last sound and the written length counts, which keeps rests at the end.
    if (tune.loop && body > 0) return body;
    return std::max(frames, body);
}

// Adds one note to the channel's buffer from start on. Time runs from the note's own start, so
// envelope, slide and vibrato begin anew with it.
void TuneSynth::RenderNote(const Channel& c, float frequency, float seconds, std::size_t start,
                           Oscillator& osc, std::vector<float>& out)
{
    float heldSeconds = seconds * c.gate;
    float total = heldSeconds + c.release;
    auto count = NoteFrames(c, seconds);
    // The new samples are zero, so a gap left by rests is silent.
    if (out.size() < start + count) out.resize(start + count);
    // The oscillator is shared by the channel's notes; without this a note would begin wherever
    // the last one left the phase.
    osc.Restart();
    for (std::size_t i = 0; i < count; ++i) {
        float t = float(i) / AudioClip::kSampleRate;
        // With a delay of 0.3 s the vibrato is off until 0.3 s, at half depth at 0.375 s and full
        // at 0.45 s. Without a delay it is full from the start.
        float vibratoGain = c.vibratoDelay > 0 ? std::clamp((t - c.vibratoDelay) / kVibratoFadeIn, 0.f, 1.f) : 1.f;
        float vibrato = c.vibratoDepth * vibratoGain * std::sin(2.f * std::numbers::pi_v<float> * c.vibratoRate * t);
        float f = frequency * std::exp2((c.slide * t + vibrato) / R::kSemitonesPerOctave);
        float level = EnvelopeAt(c, t, heldSeconds) * SampleTools::EdgeFade(t, total) * c.volume;
        // Added, not assigned, because the release of an earlier note may still be sounding here.
        out[start + i] += osc.Next(f) * level;
    }
}

std::vector<float> TuneSynth::RenderChannel(const Channel& c, double wholeNoteSeconds)
{
    std::vector<float> out;
    Oscillator osc(c.wave, c.duty);
    // Semitones become one factor for the whole channel: 12 gives 2, -12 gives 0.5.
    float transpose = std::exp2(c.transpose / R::kSemitonesPerOctave);
    double at = 0; // whole notes
    for (const auto& note : c.notes.Notes()) {
        if (note.frequency > 0) {
            auto start = NoteStart(at, wholeNoteSeconds);
            RenderNote(c, note.frequency * transpose, float(note.length * wholeNoteSeconds), start, osc, out);
        }
        // Rests count as well, or the notes after them would start too early.
        at += note.length;
    }
    // Filters the finished channel in one run, after overlapping releases have been summed. A
    // cutoff of 0 leaves the samples untouched.
    LowPassFilter filter(c.lowpass);
    if (c.lowpass > 0)
        for (float& s : out) s = filter.Next(s);
    return out;
}

std::vector<float> TuneSynth::Synthesise(const Tune& tune)
{
    double wholeNoteSeconds = kQuartersPerWhole * kSecondsPerMinute / tune.tempo;
    double longest = 0;
    for (const auto& c : tune.channels) longest = std::max(longest, c.notes.Length());
    auto bodySamples = NoteStart(longest, wholeNoteSeconds);
    // Starts at the written length, so rests at the end of the tune stay in the result.
    std::vector<float> mix(bodySamples);
    for (const auto& c : tune.channels) {
        auto channel = RenderChannel(c, wholeNoteSeconds);
        // Releases can carry a channel past the written length, so the mix grows to hold them.
        if (mix.size() < channel.size()) mix.resize(channel.size());
        for (std::size_t i = 0; i < channel.size(); ++i) mix[i] += channel[i];
    }
    if (tune.loop && bodySamples > 0) {
        // What rings past the loop point is added where the next pass would play it. With a body
        // of 1000 samples, sample 1005 lands on 5; the modulo takes care of tails longer than the
        // loop, sending 2003 to 3.
        for (std::size_t i = bodySamples; i < mix.size(); ++i) mix[(i - bodySamples) % bodySamples] += mix[i];
        // Cuts off the tail just folded in, which leaves the length FrameCount gives for a loop.
        mix.resize(bodySamples);
    }
    return mix;
}
