/*
 * Converts text between UTF-8 and UTF-16 by way of single code points. FromUtf8 has DecodeOne read
 * and check one code point at a time, then writes it as one unit or a surrogate pair; ToUtf8 joins
 * pairs again and has Append write the bytes. Bad input does not stop a conversion: it leaves
 * U+FFFD in the output and reading goes on, so a round trip restores only well-formed text.
 */
#include "game/Utf16Text.hpp"

namespace QV {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr int kSurrogateBits = 10; // payload bits per surrogate half

bool IsHigh(char16_t u) { return u >= kHighSurrogateFirst && u < kLowSurrogateFirst; }
bool IsLow(char16_t u) { return u >= kLowSurrogateFirst && u <= kSurrogateLast; }
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, and the smallest code point that
// length may carry (anything below is an overlong form); 0 for an invalid lead.
int SequenceLength(unsigned char lead, char32_t& smallest)
{
    if (lead < 0x80) { smallest = 0; return 1; }
    if ((lead & 0xE0) == 0xC0) { smallest = 0x80; return 2; }
    if ((lead & 0xF0) == 0xE0) { smallest = 0x800; return 3; }
    if ((lead & 0xF8) == 0xF0) { smallest = kFirstSupplementary; return 4; }
    // Reached by a stray continuation byte (0x80 to 0xBF) and by 0xF8 and above; `smallest` is
    // left untouched.
    return 0;
}

// Decodes one code point at `i`, moving `i` past it (one byte on an error).
char32_t DecodeOne(std::string_view s, size_t& i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    char32_t smallest = 0;
    const int length = SequenceLength(lead, smallest);
    // A sequence cut off by the end of the text gives up only its lead byte, so the bytes after it
    // are each tried as a new lead.
    if (length == 0 || i + length > s.size()) { ++i; return kReplacement; }
    if (length == 1) { ++i; return lead; }
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2
    // 82 AC, 0x2 grows to 0x82 and then to 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(b)) { ++i; return kReplacement; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // From here the whole sequence is consumed, even if its value is refused: the overlong C0 80
    // yields one U+FFFD, not two.
    i += length;
    const bool surrogate = cp >= kHighSurrogateFirst && cp <= kSurrogateLast;
    if (cp < smallest || cp > kLastCodePoint || surrogate) return kReplacement;
    return cp;
}

void Append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < kFirstSupplementary) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
} // namespace

std::u16string Utf16Text::FromUtf8(std::string_view utf8)
{
    std::u16string out;
    // An upper bound: no byte yields more than one unit, and four bytes yield at most two.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeOne(utf8, i);
        if (cp < kFirstSupplementary) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200
            // give 0xDE00.
            const char32_t v = cp - kFirstSupplementary;
            out += static_cast<char16_t>(kHighSurrogateFirst + (v >> kSurrogateBits));
            out += static_cast<char16_t>(kLowSurrogateFirst + (v & ((1u << kSurrogateBits) - 1)));
        }
    }
    return out;
}

std::string Utf16Text::ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (IsHigh(u) && i + 1 < utf16.size() && IsLow(utf16[i + 1])) {
            const char32_t high = u - kHighSurrogateFirst;
            // The increment consumes the low half, so the loop does not meet it again as a lone
            // surrogate.
            const char32_t low = utf16[++i] - kLowSurrogateFirst;
            Append(out, kFirstSupplementary + ((high << kSurrogateBits) | low));
        } else if (IsHigh(u) || IsLow(u)) {
            Append(out, kReplacement);
        } else {
            Append(out, u);
        }
    }
    return out;
}

} // namespace QV
