/*
 * Turns palette text into a table that maps one ASCII character to one packed colour. LoadFile
 * reads the whole file and passes it to Parse, which checks each line and stores it through Set;
 * Lookup then answers from the same arrays. Parsing stops at the first bad line and reports it
 * with file name and line number.
 */
#include "platform/render/Palette.hpp"

#include <charconv>

#include "platform/render/Pixel.hpp"
#include "platform/render/TextLines.hpp"

namespace {
constexpr size_t RgbDigits = 6;  // #RRGGBB
constexpr size_t RgbaDigits = 8; // #RRGGBBAA

std::optional<uint32_t> ParseHexColour(std::string_view s)
{
    if (s.empty() || s.front() != '#') return std::nullopt;
    s.remove_prefix(1);
    if (s.size() != RgbDigits && s.size() != RgbaDigits) return std::nullopt;
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    // from_chars stops at the first character that is no hex digit, so #12G456 would pass as 12
    // without the check on end.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (s.size() == RgbDigits) return Pixel::Make((v >> 16) & 255, (v >> 8) & 255, v & 255);
    // Alpha comes last in the text but first in the pixel: #FF800040 becomes 0x40FF8000.
    return Pixel::Make(v >> 24, (v >> 16) & 255, (v >> 8) & 255, v & 255);
}

bool Fail(std::string& error, const std::string& file, int line, const std::string& what)
{
    error = file + ":" + std::to_string(line) + ": " + what;
    return false;
}
} // namespace

bool Palette::Parse(std::string_view text, const std::string& fileName, std::string& error)
{
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (TextLines::IsBlankOrComment(line)) continue;
        std::string_view t = TextLines::Trim(line);
        unsigned char c = static_cast<unsigned char>(t.front());
        // The byte is unsigned here, so anything outside ASCII lands at 128 or above and is
        // refused before it can index the arrays.
        if (c >= CharCount || c <= ' ' || (t.size() > 1 && t[1] != ' ' && t[1] != '\t'))
            return Fail(error, fileName, lines.Number(), "expected one printable character, then a colour");
        std::string_view rest = TextLines::Trim(t.substr(1));
        std::string_view hex = rest.substr(0, rest.find_first_of(" \t"));
        auto colour = ParseHexColour(hex);
        if (!colour)
            return Fail(error, fileName, lines.Number(), "bad colour '" + std::string(hex) + "', expected #RRGGBB or #RRGGBBAA");
        if (defined_[c])
            return Fail(error, fileName, lines.Number(), std::string("character '") + char(c) + "' defined twice");
        Set(char(c), *colour);
    }
    return true;
}

bool Palette::LoadFile(const std::string& path, std::string& error)
{
    auto text = TextLines::ReadFile(path);
    if (!text) {
        error = path + ": cannot read the palette file";
        return false;
    }
    return Parse(*text, path, error);
}

std::optional<uint32_t> Palette::Lookup(char c) const
{
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= CharCount || !defined_[u]) return std::nullopt;
    return colours_[u];
}

void Palette::Set(char c, uint32_t argb)
{
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= CharCount) return;
    // Counted on first definition, so replacing a colour leaves size_ as it is.
    if (!defined_[u]) ++size_;
    defined_[u] = true;
    colours_[u] = argb;
}
