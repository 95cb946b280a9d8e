/*
 * Parses written music into a flat list of notes, each a frequency and a length. Append walks the
 * tokens between white space: a number sets a length, an @ token copies in a finished pattern, and
 * others are notes or rests. The current length and whether a length may come next are members, so
 * they carry over from one Append to the next. The first bad token ends the parse with a message,
 * and notes added before it stay in the list.
 */
#include "platform/audio/NoteSequence.hpp"

#include "platform/audio/Pitch.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
constexpr int kMaxRepeat = 64;
constexpr long kMaxDenominator = 64; // 1/64 notes are as short as music here gets
constexpr long kMaxNumerator = 64;   // whole notes

// The whole text must be one number: "8x", an empty text and a value too big for long all fail.
bool ParseInt(std::string_view s, long& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

// "1/8" -> 0.125, "3/16", "2" -> 2.
bool ParseLength(std::string_view token, double& out)
{
    // Without a slash, substr takes the whole token and the denominator stays 1. "3/16" gives
    // 0.1875, while "1/8/2" fails because "8/2" is no integer.
    auto slash = token.find('/');
    long numerator = 0;
    long denominator = 1;
    if (!ParseInt(token.substr(0, slash), numerator)) return false;
    if (slash != std::string_view::npos && !ParseInt(token.substr(slash + 1), denominator)) return false;
    if (numerator <= 0 || numerator > kMaxNumerator || denominator <= 0 || denominator > kMaxDenominator) return false;
    out = double(numerator) / double(denominator);
    return true;
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string TooManyNotes()
{
    return "more than " + std::to_string(NoteSequence::kMaxNotes) + " notes (repeats counted out); split the tune";
}
} // namespace

bool NoteSequence::Append(std::string_view text, const Patterns& patterns, std::string& error)
{
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        auto end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        auto token = text.substr(at, end - at);
        at = end;
        // A bar line changes no state, so in "C5 | 1/8" the length still belongs to C5.
        if (token.empty() || token == "|") continue;
        if (std::isdigit(static_cast<unsigned char>(token.front()))) {
            if (!SetLastLength(token, error)) return false;
            continue;
        }
        if (token.front() == '@') {
            if (!AppendPattern(token, patterns, error)) return false;
            continue;
        }
        // A frequency of 0 stands for a rest.
        float frequency = 0;
        if (token != "r") {
            auto pitch = Pitch::Frequency(token);
            if (!pitch) {
                error = "unknown note " + Quote(token) + " (write notes like C5, F#4, Bb3 or r for a rest)";
                return false;
            }
            frequency = *pitch;
        }
        if (notes_.size() >= kMaxNotes) {
            error = TooManyNotes();
            return false;
        }
        // A note starts with the length in force, and a length token may then change it: "C5 1/8
        // D5 E5 1/4 F5" gives 1/8, 1/8, 1/4, 1/4.
        notes_.push_back({frequency, currentLength_});
        lengthAllowed_ = true;
    }
    return true;
}

bool NoteSequence::SetLastLength(std::string_view token, std::string& error)
{
    double length = 0;
    if (!ParseLength(token, length)) {
        error = "bad length " + Quote(token) + " (write lengths like 1/8, 3/16 or 1)";
        return false;
    }
    // The flag is raised when a note is added and dropped after a length or a pattern, so "C5 1/8
    // 1/4" is refused. It also guards the back() below, which needs a note to exist.
    if (!lengthAllowed_) {
        error = "length " + Quote(token) + " must follow a note or a rest";
        return false;
    }
    notes_.back().length = length;
    currentLength_ = length;
    lengthAllowed_ = false;
    return true;
}

bool NoteSequence::AppendPattern(std::string_view token, const Patterns& patterns, std::string& error)
{
    auto name = token.substr(1);
    long repeat = 1;
    auto star = name.find('*');
    if (star != std::string_view::npos) {
        if (!ParseInt(name.substr(star + 1), repeat) || repeat < 1 || repeat > kMaxRepeat) {
            error = "bad repeat in " + Quote(token) + " (write @name*2)";
            return false;
        }
        name = name.substr(0, star);
    }
    auto found = patterns.find(name);
    if (found == patterns.end()) {
        error = "unknown pattern " + Quote(token) + " (a pattern can use only patterns defined above it)";
        return false;
    }
    const auto& used = found->second;
    // Depth is one more than that of the deepest pattern used: using patterns of depth 1 and 2
    // gives 3.
    if (used.nesting_ + 1 > kMaxNesting) {
        error = Quote(token) + " nests patterns more than " + std::to_string(kMaxNesting) + " deep";
        return false;
    }
    // Tested before anything is copied. A 10-note pattern played 3 times needs room for 30, and as
    // the list never exceeds kMaxNotes, the subtraction cannot wrap below zero.
    if (used.notes_.size() * std::size_t(repeat) > kMaxNotes - notes_.size()) {
        error = TooManyNotes();
        return false;
    }
    nesting_ = std::max(nesting_, used.nesting_ + 1);
    // Notes keep the lengths they had in the pattern, and currentLength_ is not changed, so notes
    // after it go on with the length from before.
    for (long i = 0; i < repeat; ++i)
        notes_.insert(notes_.end(), found->second.notes_.begin(), found->second.notes_.end());
    lengthAllowed_ = false;
    return true;
}

// Repeats are already written out, so a plain sum will do: 1/4, 1/8 and 1/8 make 0.5 of a whole
// note.
double NoteSequence::Length() const
{
    double total = 0;
    for (const auto& n : notes_) total += n.length;
    return total;
}
