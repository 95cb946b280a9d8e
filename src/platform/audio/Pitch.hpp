#pragma once
#include <optional>
#include <string_view>

// Note names as a sound designer writes them: a letter A-G, an optional sharp (#) or
// flat (b), then the octave 0-9. A4 is concert pitch.
class Pitch final {
public:
    static constexpr float kConcertA = 440.f; // Hz of A4

    // Frequency in Hz of a name such as "A4", "C#5" or "Eb3"; nullopt when it is not a note.
    static std::optional<float> Frequency(std::string_view name);
};
