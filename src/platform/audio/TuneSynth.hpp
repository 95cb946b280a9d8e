#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/NoteSequence.hpp"
#include "platform/audio/Oscillator.hpp"
#include "platform/audio/ParamFile.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Renders music from a .tune file: a tempo, any number of [channel] sections (one chip
// voice each, playing one note at a time) and reusable [pattern] sections. A looping
// tune folds its last notes' tails back onto its start so the seam is inaudible.
// The keys are described in assets/sounds/README.md.
class TuneSynth final {
public:
    // Reads, checks and synthesises the tune.
    static std::optional<AudioClip> Render(const std::string& name, std::string_view text, std::string& error);
    // Reads and checks the tune and works out its length; the samples are synthesised
    // (then passed through `finish`) only when the clip is first heard or asked for them.
    static std::optional<AudioClip> Prepare(const std::string& name, std::string_view text, std::string& error,
                                            AudioClip::Finish finish = {});

    // Checked before anything is synthesised: a tune over them is refused like any broken file.
    static constexpr double kMaxSeconds = 240;  // a channel's notes, at the tune's tempo
    static constexpr std::size_t kMaxChannels = 16;

private:
    struct Channel {
        std::string name;
        Waveform wave = Waveform::Square;
        float duty = 0.5f;         // fraction of a square cycle spent high
        float volume = 0.2f;       // 0..1, the loudest point of a note
        float attack = 0.005f;     // seconds rising to full volume
        float decay = 0.1f;        // seconds falling to the sustain level
        float sustainLevel = 0.7f; // 0..1 of volume, held while the note is down
        float release = 0.05f;     // seconds fading out after the note lets go
        float gate = 0.9f;         // fraction of its length a note is held, for articulation
        float vibratoDepth = 0;    // semitones
        float vibratoRate = 5.f;   // Hz
        float vibratoDelay = 0;    // seconds into a note before vibrato sets in
        float slide = 0;           // semitones per second from each note's start (drums)
        float transpose = 0;       // semitones
        float lowpass = 0;         // Hz cutoff, 0 for none
        NoteSequence notes;
    };
    struct Tune {
        float tempo = 120.f; // quarter notes per minute
        bool loop = false;
        std::vector<Channel> channels;
    };

    static std::optional<Tune> Read(const ParamFile& file, std::string& error);
    static bool ReadPatterns(const ParamFile& file, NoteSequence::Patterns& patterns, std::string& error);
    static std::optional<Channel> ReadChannel(const ParamFile::Section& section,
                                              const NoteSequence::Patterns& patterns, std::string& error);
    static bool CheckLoopLengths(const Tune& tune, std::string& error);
    static bool CheckLimits(const Tune& tune, std::string& error);
    static std::size_t NoteStart(double atWholeNotes, double wholeNoteSeconds);
    static std::size_t NoteFrames(const Channel& channel, float seconds);
    static std::size_t FrameCount(const Tune& tune);
    static std::vector<float> RenderChannel(const Channel& channel, double wholeNoteSeconds);
    static void RenderNote(const Channel& channel, float frequency, float seconds, std::size_t start,
                           Oscillator& osc, std::vector<float>& out);
    static float EnvelopeAt(const Channel& channel, float t, float heldSeconds);
    static std::vector<float> Synthesise(const Tune& tune);
};
