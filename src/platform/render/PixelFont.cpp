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

bool Fail(std::string& error, const std::string& file, int line, const std::string& what)
{
    error = file + ":" + std::to_string(line) + ": " + what;
    return false;
}

// "space" names the blank glyph, which cannot be written as itself.
std::optional<char> GlyphChar(std::string_view word)
{
    if (word == "space") return ' ';
    if (word.size() == 1) return word.front();
    return std::nullopt;
}
} // namespace

const PixelFont& PixelFont::Default()
{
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

bool PixelFont::ReadHeader(const std::string& keyword, std::istringstream& in)
{
    char x = 0;
    std::string adv, lh;
    return keyword == "font" && (in >> glyphWidth_ >> x >> glyphHeight_ >> adv >> advance_ >> lh >> lineHeight_) &&
           x == 'x' && adv == "advance" && lh == "line" && glyphWidth_ >= 1 && glyphHeight_ >= 1 &&
           glyphWidth_ <= MaxGlyphSide && glyphHeight_ <= MaxGlyphSide && advance_ >= 1 && lineHeight_ >= 1 &&
           advance_ <= MaxStep && lineHeight_ <= MaxStep;
}

std::string PixelFont::ReadGlyphRows(TextLines& lines, const std::string& name, Glyph& g) const
{
    std::string_view line;
    for (int y = 0; y < glyphHeight_; ++y) {
        if (!lines.Next(line)) return "glyph '" + name + "' ends early";
        std::string_view row = TextLines::Trim(line);
        if (static_cast<int>(row.size()) != glyphWidth_)
            return "row has " + std::to_string(row.size()) + " characters, glyphs are " + std::to_string(glyphWidth_) +
                   " wide";
        for (int x = 0; x < glyphWidth_; ++x) {
            if (row[x] == LitPixel)
                g[y] |= static_cast<uint16_t>(1u << x);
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
                return fail("expected 'font <w>x<h> advance <pixels> line <pixels>' with sizes 1 to 16 and steps 1 to 64");
            haveHeader = true;
            continue;
        }
        in >> arg;
        auto c = GlyphChar(arg);
        unsigned char u = c ? static_cast<unsigned char>(*c) : 0;
        if (keyword != "glyph" || !c || u >= CharCount) return fail("expected 'glyph <character>'");
        if (defined_[u]) return fail("glyph '" + arg + "' defined twice");
        Glyph g{};
        if (std::string problem = ReadGlyphRows(lines, arg, g); !problem.empty()) return fail(problem);
        glyphs_[u] = g;
        defined_[u] = true;
    }
    if (!haveHeader) return fail("no 'font' line");
    defined_[' '] = true; // a space is blank whatever the file says
    return true;
}

bool PixelFont::Has(char c) const
{
    unsigned char u = static_cast<unsigned char>(c);
    return u < CharCount && defined_[u];
}

void PixelFont::DrawGlyph(FrameBuffer& target, const Glyph& g, int x, int y, uint32_t pixel, int scale) const
{
    target.DrawBitRows(g.data(), glyphWidth_, glyphHeight_, x, y, scale, pixel);
}

void PixelFont::Draw(FrameBuffer& target, std::string_view text, int x, int y, Colour colour, int scale) const
{
    if (scale < 1 || advance_ == 0) return;
    const uint32_t pixel = Pixel::Pack(colour); // once, not for every dot
    int penX = x;
    for (char c : text) {
        if (c == '\n') {
            penX = x;
            y += LineHeight(scale);
            continue;
        }
        char shown = Has(c) ? c : Fallback;
        if (Has(shown)) DrawGlyph(target, glyphs_[static_cast<unsigned char>(shown)], penX, y, pixel, scale);
        penX += advance_ * scale;
    }
}

int PixelFont::Measure(std::string_view text, int scale) const
{
    if (advance_ == 0) return 0;
    size_t widest = 0, current = 0;
    for (char c : text) {
        current = c == '\n' ? 0 : current + 1;
        widest = std::max(widest, current);
    }
    if (widest == 0) return 0;
    // The last glyph needs its own width, not the gap after it.
    return (static_cast<int>(widest - 1) * advance_ + glyphWidth_) * std::max(scale, 1);
}
