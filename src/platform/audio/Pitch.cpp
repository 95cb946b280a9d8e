/*
 * Turns a note name into a frequency by way of its MIDI number, counted in semitones from A4. A
 * missing or leftover character makes it no note.
 */
#include "platform/audio/Pitch.hpp"

#include <cmath>

namespace {
constexpr int kSemitonesPerOctave = 12;
constexpr int kMidiOfA4 = 69;
constexpr int kMaxOctave = 9;

// Semitones above C for the letters A..G.
constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};

std::optional<int> LetterSemitone(char c)
{
    if (c < 'A' || c > 'G') return std::nullopt;
    return kLetterSemitone[c - 'A'];
}
} // namespace

std::optional<float> Pitch::Frequency(std::string_view name)
{
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    auto semitone = LetterSemitone(name[0]);
    if (!semitone) return std::nullopt;
    std::size_t at = 1;
    int accidental = 0;
    if (name[at] == '#') accidental = 1;
    if (name[at] == 'b') accidental = -1;
    if (accidental != 0) ++at;
    // Just the octave digit may remain: C# and C55 both stop here.
    if (at + 1 != name.size()) return std::nullopt;
    char octaveChar = name[at];
    if (octaveChar < '0' || octaveChar > '0' + kMaxOctave) return std::nullopt;
    int octave = octaveChar - '0';
    // C5 gives 12 * 6 + 0 = 72, three above A4, so about 523.25 Hz. Cb4 gives 59, the same as B3.
    int midi = kSemitonesPerOctave * (octave + 1) + *semitone + accidental;
    return kConcertA * std::pow(2.f, float(midi - kMidiOfA4) / kSemitonesPerOctave);
}
