/*
 * Turns a text description of a bitmap font into bit-mask glyphs, then measures and draws UTF-8
 * text with them. Loading goes from file to Parse, which needs one header line before any glyph,
 * because the header sets how many rows and columns each glyph block has. Drawing and measuring
 * both walk the text through Decode, so they agree on where characters and lines begin. A zero
 * advance marks a font without a header, which draws nothing and measures 0.
 */
#include "platform/render/PixelFont.hpp"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/core/Log.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Pixel.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/TextLines.hpp"

namespace {
constexpr const char* FontFileName = "font.txt";
constexpr char LitPixel = '#';
constexpr char DarkPixel = '.';
constexpr char Fallback = '?';

// Returns false so a caller can set the message and leave in one statement; the text reads like
// "font.txt:12: no 'font' line".
bool Fail(std::string& error, const std::string& file, int line, const std::string& what)
{
    error = file + ":" + std::to_string(line) + ": " + what;
    return false;
}

// "space" names the blank glyph, which cannot be written as itself.
std::optional<char32_t> GlyphChar(std::string_view word)
{
    if (word == "space") return U' ';
    size_t length = 0;
    char32_t c = word.empty() ? 0 : PixelFont::Decode(word, 0, &length);
    if (!word.empty() && length == word.size()) return c;
    return std::nullopt;
}
} // namespace

const PixelFont& PixelFont::Default()
{
    // The static is built once, on the first call, so a failed load is logged once and not tried
    // again.
    static const PixelFont font = [] {
        PixelFont f;
        std::string error;
        if (!f.LoadFile(Sprite::AssetDir() + "/" + FontFileName, error)) Log::Error(error);
        return f;
    }();
    return font;
}

bool PixelFont::LoadFile(const std::string& path, std::string& error)
{
    auto text = TextLines::ReadFile(path);
    if (!text) {
        error = path + ": cannot read the font file";
        return false;
    }
    return Parse(*text, path, error);
}

// Reads what follows the keyword: in "5x7" the stream stops the first number at the x, which is
// then taken as a char. The combined height limit keeps every row index inside a Glyph.
bool PixelFont::ReadHeader(const std::string& keyword, std::istringstream& in)
{
    char x = 0;
    std::string adv, lh, above;
    if (keyword != "font" || !(in >> glyphWidth_ >> x >> glyphHeight_ >> adv >> advance_ >> lh >> lineHeight_))
        return false;
    // The last pair is optional: when the line ends here, above_ keeps the 0 that Parse's reset
    // gave it.
    if (in >> above && (above != "above" || !(in >> above_))) return false;
    return x == 'x' && adv == "advance" && lh == "line" && glyphWidth_ >= 1 && glyphHeight_ >= 1 && above_ >= 0 &&
           glyphWidth_ <= MaxGlyphSide && glyphHeight_ + above_ <= MaxGlyphSide && advance_ >= 1 &&
           lineHeight_ >= 1 && advance_ <= MaxStep && lineHeight_ <= MaxStep;
}

// Column x becomes bit x, so the leftmost pixel is the lowest bit: "#.#" is stored as 5.
std::string PixelFont::ReadGlyphRows(TextLines& lines, const std::string& name, bool tall, Glyph& g) const
{
    std::string_view line;
    // Rows are stored from the top of the rows above, so a glyph that is not tall starts lower.
    for (int y = tall ? 0 : above_; y < above_ + glyphHeight_; ++y) {
        if (!lines.Next(line)) return "glyph '" + name + "' ends early";
        std::string_view row = TextLines::Trim(line);
        if (static_cast<int>(row.size()) != glyphWidth_)
            return "row has " + std::to_string(row.size()) + " characters, glyphs are " + std::to_string(glyphWidth_) +
                   " wide";
        for (int x = 0; x < glyphWidth_; ++x) {
            if (row[x] == LitPixel)
                g[static_cast<size_t>(y)] |= static_cast<uint16_t>(1u << x);
            else if (row[x] != DarkPixel)
                return "use '#' for lit and '.' for dark pixels";
        }
    }
    return "";
}

bool PixelFont::Parse(std::string_view text, const std::string& fileName, std::string& error)
{
    *this = PixelFont();
    TextLines lines(text);
    // The line number is read when the failure happens, so a bad row is reported at the row and
    // not at its glyph line.
    auto fail = [&](const std::string& what) { return Fail(error, fileName, lines.Number(), what); };
    std::string_view line;
    bool haveHeader = false;
    while (lines.Next(line)) {
        if (TextLines::IsBlankOrComment(line)) continue;
        std::istringstream in{std::string(TextLines::Trim(line))};
        std::string keyword, arg;
        in >> keyword;
        if (!haveHeader) {
            if (!ReadHeader(keyword, in))
                return fail("expected 'font <w>x<h> advance <pixels> line <pixels> [above <rows>]' with sizes 1 to 16 "
                            "(rows above included) and steps 1 to 64");
            haveHeader = true;
            continue;
        }
        std::string tallWord;
        in >> arg >> tallWord;
        auto c = GlyphChar(arg);
        char32_t u = c ? *c : 0;
        // The range check must come before u indexes defined_ and glyphs_.
        if (keyword != "glyph" || !c || u >= CharCount) return fail("expected 'glyph <character>'");
        const bool tall = tallWord == "tall";
        if (!tallWord.empty() && (!tall || above_ == 0))
            return fail("only 'tall' may follow 'glyph <character>', and only with rows 'above' in the font line");
        if (defined_[u]) return fail("glyph '" + arg + "' defined twice");
        Glyph g{};
        // This consumes the glyph's rows from the same reader, so the loop goes on at the line
        // after them.
        if (std::string problem = ReadGlyphRows(lines, arg, tall, g); !problem.empty()) return fail(problem);
        glyphs_[u] = g;
        defined_[u] = true;
    }
    if (!haveHeader) return fail("no 'font' line");
    defined_[' '] = true; // a space is blank whatever the file says
    return true;
}

// Through unsigned char first: where char is signed, a byte such as 0xE9 would otherwise turn into
// a huge code point.
bool PixelFont::Has(char c) const { return Has(static_cast<char32_t>(static_cast<unsigned char>(c))); }

bool PixelFont::Has(char32_t c) const { return c < CharCount && defined_[c]; }

// The lead byte's high bits give the length n, and each following byte adds six bits. For C3 A9, n
// is 2, the lead keeps 3, and 3 << 6 | 0x29 gives 0xE9. The index i must lie inside the text.
char32_t PixelFont::Decode(std::string_view text, size_t i, size_t* length)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) {
        *length = 1;
        return n == 1 ? b : U'?';
    }
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            *length = 1;
            // Length 1 makes the caller resume at the very next byte, so a valid character after a
            // broken one is still read.
            return U'?';
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    *length = n;
    return c;
}

void PixelFont::DrawGlyph(FrameBuffer& target, const Glyph& g, int x, int y, uint32_t pixel, int scale) const
{
    // Lifted by the rows above so the glyph's normal top row lands on y: with 2 such rows at scale
    // 3, drawing starts 6 pixels higher.
    target.DrawBitRows(g.data(), glyphWidth_, above_ + glyphHeight_, x, y - above_ * scale, scale, pixel);
}

void PixelFont::Draw(FrameBuffer& target, std::string_view text, int x, int y, Colour colour, int scale) const
{
    if (scale < 1 || advance_ == 0) return;
    const uint32_t pixel = Pixel::Pack(colour); // once, not for every dot
    int penX = x;
    for (size_t i = 0, length = 1; i < text.size(); i += length) {
        char32_t c = Decode(text, i, &length);
        if (c == U'\n') {
            penX = x;
            y += LineHeight(scale);
            continue;
        }
        char32_t shown = Has(c) ? c : static_cast<char32_t>(Fallback);
        if (Has(shown)) DrawGlyph(target, glyphs_[shown], penX, y, pixel, scale);
        // The pen moves even when neither the character nor the fallback has a glyph, keeping the
        // text as wide as Measure says.
        penX += advance_ * scale;
    }
}

// Counts characters rather than bytes: three with advance 6 and width 5 measure 2 * 6 + 5 = 17
// pixels at scale 1.
int PixelFont::Measure(std::string_view text, int scale) const
{
    if (advance_ == 0) return 0;
    size_t widest = 0, current = 0;
    for (size_t i = 0, length = 1; i < text.size(); i += length) {
        char32_t c = Decode(text, i, &length);
        current = c == U'\n' ? 0 : current + 1;
        widest = std::max(widest, current);
    }
    if (widest == 0) return 0;
    // The last glyph needs its own width, not the gap after it.
    return (static_cast<int>(widest - 1) * advance_ + glyphWidth_) * std::max(scale, 1);
}
