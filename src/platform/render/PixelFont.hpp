#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/core/Colour.hpp"

class FrameBuffer;
class TextLines;

// The HUD's bitmap font, read from font.txt: fixed-width glyphs, one bit per
// pixel. Text may hold several lines split by '\n'; characters the font
// lacks are drawn as '?'.
class PixelFont {
public:
    // The game's font from <sprite folder>/font.txt, read on first use. When
    // that file is broken the error is logged and text draws as nothing.
    static const PixelFont& Default();

    bool Parse(std::string_view text, const std::string& fileName, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    // (x, y) is the top-left of the first line; accents over capitals draw in
    // the rows just above it.
    void Draw(FrameBuffer& target, std::string_view text, int x, int y, Colour colour, int scale = 1) const;
    // Width in pixels of the widest line, from the first lit column to the last glyph's edge.
    int Measure(std::string_view text, int scale = 1) const;
    int LineHeight(int scale = 1) const { return lineHeight_ * scale; }
    int RowsAbove(int scale = 1) const { return above_ * scale; }
    bool Has(char c) const;
    bool Has(char32_t c) const;
    // The code point starting at text[i] and its length in bytes (1 for a broken sequence, read as '?').
    static char32_t Decode(std::string_view text, size_t i, size_t* length);

private:
    static constexpr int CharCount = 0x180; // ASCII, Latin-1 and Latin Extended-A
    static constexpr int MaxGlyphSide = 16; // pixels; rows are stored as 16-bit masks
    static constexpr int MaxStep = 64;      // pixels: the largest pen or line step

    using Glyph = std::array<uint16_t, MaxGlyphSide>; // bit x set = column x lit
    // "font <w>x<h> advance <pixels> line <pixels> [above <rows>]": false when it is not
    // that or the sizes are out of range.
    bool ReadHeader(const std::string& keyword, std::istringstream& in);
    // The rows of one glyph; the problem, empty when they are good.
    // A "tall" glyph has the `above` rows first: an accent over a capital.
    std::string ReadGlyphRows(TextLines& lines, const std::string& name, bool tall, Glyph& g) const;
    void DrawGlyph(FrameBuffer& target, const Glyph& g, int x, int y, uint32_t pixel, int scale) const;

    int glyphWidth_ = 0;
    int glyphHeight_ = 0;
    int advance_ = 0;    // pixels from one glyph's left edge to the next
    int lineHeight_ = 0; // pixels from one line's top to the next
    int above_ = 0;      // rows over a line's top that tall glyphs' accents use; layout never counts them
    std::array<Glyph, CharCount> glyphs_{};
    std::array<bool, CharCount> defined_{};
};
