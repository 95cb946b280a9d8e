#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A line of music written as text: `C5 1/8 E5 1/8 G5 1/4 r 1/4`.
// A note (or `r` for a rest) may be followed by its length as a fraction of a whole
// note; without one it takes the length used last. `@name` plays a pattern, `@name*3`
// plays it three times; `|` marks a bar and is ignored.
class NoteSequence final {
public:
    struct Note {
        float frequency = 0; // Hz; 0 is a rest
        double length = 0;   // whole notes
    };
    using Patterns = std::map<std::string, NoteSequence, std::less<>>;

    static constexpr double kFirstLength = 0.25; // whole notes, before any length is given
    // Checked as the text is read, before any note is stored, so a short file that
    // nests patterns cannot ask for more memory than a real tune needs.
    static constexpr std::size_t kMaxNotes = 20000; // notes in one channel or pattern, repeats written out
    static constexpr int kMaxNesting = 8;           // patterns inside patterns inside ...

    // Adds the notes of one line of text; false with `error` set on a bad token.
    bool Append(std::string_view text, const Patterns& patterns, std::string& error);

    const std::vector<Note>& Notes() const { return notes_; }
    double Length() const; // whole notes
    bool Empty() const { return notes_.empty(); }
    int Nesting() const { return nesting_; } // 0 without patterns, 1 + the deepest pattern used

private:
    bool AppendPattern(std::string_view token, const Patterns& patterns, std::string& error);
    bool SetLastLength(std::string_view token, std::string& error);

    std::vector<Note> notes_;
    double currentLength_ = kFirstLength;
    bool lengthAllowed_ = false; // a length token may follow only a note or rest
    int nesting_ = 0;
};
