/*
 * Parses fonts from text, draws them into a small black FrameBuffer and reads the pixels back. The
 * fixture loads a tiny font before each of its tests, so widths, positions and lit pixel counts
 * can be worked out by hand. The parse test feeds broken text to a fresh font and compares the
 * start of the error message. The last two tests leave the fixture and use PixelFont::Default(),
 * one of them with the Spanish and Portuguese catalogues, so they depend on the game's assets as
 * well as on the code.
 */
#include <gtest/gtest.h>

#include "platform/core/AssetFolder.hpp"
#include "platform/core/PoCatalogue.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/Pixel.hpp"

namespace {
// A 3x2 font: 'I' is a full column on the left, '?' a single top-left pixel.
constexpr const char* TinyFont = "font 3x2 advance 4 line 3\n"
                                 "glyph I\n#..\n#..\n"
                                 "glyph ?\n#..\n...\n";

class PixelFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws with a font
        // that did not load.
        ASSERT_TRUE(font.Parse(TinyFont, "tiny.txt", error)) << error;
        fb.Clear(Colour::Black());
    }
    // Pixels are stored row by row and the index is not checked, so x and y must lie inside the 20
    // x 12 buffer. The match is exact: a pixel of any colour but full white counts as unlit.
    bool Lit(int x, int y) const { return fb.Pixels()[y * fb.Width() + x] == Pixel::Make(255, 255, 255); }
    // Counts over the whole buffer, so a test that checks a few positions and then this total also
    // proves that nothing else was lit.
    int LitCount() const
    {
        int n = 0;
        for (int y = 0; y < fb.Height(); ++y)
            for (int x = 0; x < fb.Width(); ++x) n += Lit(x, y);
        return n;
    }
    PixelFont font;
    FrameBuffer fb{20, 12};
};
} // namespace

TEST_F(PixelFontTest, MeasureIsTheWidestLineWithoutTrailingGap)
{
    struct Case {
        const char* text;
        // A line of n characters is n * 4 - 1 wide, as the last advance loses its one-pixel gap:
        // "III" gives 3 * 4 - 1 = 11. Scale multiplies the result, so "II" at 2 is 7 * 2 = 14.
        // Empty lines count as 0, not -1.
        int scale, width;
    } cases[] = {{"", 1, 0}, {"I", 1, 3}, {"II", 1, 7}, {"I\nIII\nI", 1, 11}, {"II", 2, 14}, {"\n\n", 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(font.Measure(c.text, c.scale), c.width) << c.text << " x" << c.scale;
    EXPECT_EQ(font.LineHeight(1), 3);
    EXPECT_EQ(font.LineHeight(3), 9);
}

TEST_F(PixelFontTest, DrawsGlyphsLinesAndScale)
{
    // TinyFont has no glyph for the space, yet it must stay blank. If it fell back to '?', the
    // total below would be 7 instead of three letters of two pixels each.
    font.Draw(fb, "I I\nI", 1, 2, Colour::White());
    EXPECT_TRUE(Lit(1, 2) && Lit(1, 3));  // first I
    EXPECT_TRUE(Lit(9, 2) && Lit(9, 3));  // after a blank space: two advances on
    EXPECT_TRUE(Lit(1, 5) && Lit(1, 6));  // next line, one line height down
    EXPECT_EQ(LitCount(), 6);

    // LitCount covers the whole buffer, so the first drawing has to be wiped before the second is
    // counted.
    fb.Clear(Colour::Black());
    font.Draw(fb, "I", 0, 0, Colour::White(), 2);
    EXPECT_EQ(LitCount(), 8); // 2 pixels, each 2x2
    // At scale 2 the column of 'I' fills x 0 to 1 and y 0 to 3: (1, 3) is its last corner and (2,
    // 0) the first pixel to its right.
    EXPECT_TRUE(Lit(1, 3));
    EXPECT_FALSE(Lit(2, 0));
}

TEST_F(PixelFontTest, MissingCharactersDrawAsQuestionMark)
{
    font.Draw(fb, "z", 0, 0, Colour::White());
    EXPECT_TRUE(Lit(0, 0));
    EXPECT_EQ(LitCount(), 1);
}

TEST(PixelFontParse, BrokenFontsNameFileAndLine)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"glyph A\n", "f.txt:1: expected 'font <w>x<h>"},
        {"font 3x2 advance 4 line 3\nglyph A\n#.#\n##\n", "f.txt:4: row has 2 characters"},
        {"font 3x2 advance 4 line 3\nglyph A\n#.#\n#o#\n", "f.txt:4: use '#' for lit"},
        {"font 3x2 advance 4 line 3\nglyph A\n#.#\n", "f.txt:3: glyph 'A' ends early"},
        {"font 3x2 advance 4 line 3\nglyph AB\n", "f.txt:2: expected 'glyph <character>'"},
        {"font 1x1 advance 2 line 2\nglyph A\n#\nglyph A\n#\n", "f.txt:4: glyph 'A' defined twice"},
        {"font 3x2 advance 2000000000 line 3\n", "f.txt:1: expected 'font <w>x<h>"},
        {"font 3x2 advance 4 line 99999\n", "f.txt:1: expected 'font <w>x<h>"},
        {"font 3x2 advance 4 line 3 above 15\n", "f.txt:1: expected 'font <w>x<h>"},
        {"font 3x2 advance 4 line 3 below 1\n", "f.txt:1: expected 'font <w>x<h>"},
        {"font 3x2 advance 4 line 3\nglyph A tall\n#.#\n#.#\n", "f.txt:2: only 'tall'"},
        {"font 3x2 advance 4 line 3 above 1\nglyph A wide\n#.#\n#.#\n", "f.txt:2: only 'tall'"},
        {"font 3x2 advance 4 line 3 above 1\nglyph A tall\n#.#\n#.#\n", "f.txt:4: glyph 'A' ends early"},
    };
    for (const auto& c : cases) {
        // A new font for each case keeps glyphs read before an earlier failure from affecting the
        // next one.
        PixelFont f;
        std::string error;
        EXPECT_FALSE(f.Parse(c.text, "f.txt", error)) << c.text;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test and the message may go on after the expected part.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// A tall glyph's first rows draw over the line's top; the layout is the
// plain glyphs' (line height and width unchanged).
TEST_F(PixelFontTest, TallGlyphsDrawTheirAccentAboveTheLine)
{
    std::string error;
    // Parses into the font that SetUp already filled. 'I' is in both texts, so success also shows
    // that old glyphs do not count as duplicates.
    ASSERT_TRUE(font.Parse("font 3x2 advance 4 line 3 above 2\n"
                           "glyph I\n#..\n#..\n"
                           "glyph J tall\n.#.\n...\n#..\n#..\n",
                           "accents.txt", error))
        << error;
    // J starts one advance along, at x = 4, and its four rows cover y 2 to 5. The accent is the
    // middle pixel of its first row, hence (5, 2). The total is 2 for I, 2 for J's stem and 1 for
    // the accent.
    font.Draw(fb, "IJ", 0, 4, Colour::White());
    EXPECT_TRUE(Lit(0, 4) && Lit(0, 5) && Lit(4, 4) && Lit(4, 5)) << "both letters on the line";
    EXPECT_TRUE(Lit(5, 2)) << "J's accent two rows above the line's top";
    EXPECT_EQ(LitCount(), 5);
    EXPECT_EQ(font.LineHeight(), 3);
    // The two rows above the line grow with the scale: 2 * 2 = 4.
    EXPECT_EQ(font.RowsAbove(2), 4);
}

// The game's font: each accented capital is its plain letter, whole, with the
// accent above it, and every translated text has a glyph for each character.
TEST(GameFontTest, AccentedCapitalsKeepTheirLetterWholeUnderTheAccent)
{
    const PixelFont& font = PixelFont::Default();
    ASSERT_EQ(font.RowsAbove(), 2);
    struct Case {
        const char* accented;
        const char* plain;
    } cases[] = {{"Á", "A"}, {"À", "A"}, {"Â", "A"}, {"Ã", "A"}, {"É", "E"}, {"Ê", "E"}, {"Í", "I"},
                 {"Ó", "O"}, {"Ô", "O"}, {"Õ", "O"}, {"Ú", "U"}, {"Ü", "U"}, {"Ñ", "N"}, {"Ç", "C"}};
    const int top = 4; // room for the accent
    for (const Case& c : cases) {
        FrameBuffer a(8, 16), p(8, 16);
        a.Clear(Colour::Black());
        p.Clear(Colour::Black());
        // Both letters are drawn at the same place in separate buffers, so they can be compared
        // pixel by pixel.
        font.Draw(a, c.accented, 0, top, Colour::White());
        font.Draw(p, c.plain, 0, top, Colour::White());
        bool accentAbove = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool lit = a.GetPixel(x, y) == Colour::White(), plainLit = p.GetPixel(x, y) == Colour::White();
                if (y < top) {
                    accentAbove = accentAbove || lit;
                } else if (y < top + 7) { // Ç's cedilla hangs in the tail row under the letter
                    EXPECT_EQ(lit, plainLit) << c.accented << " at " << x << "," << y - top;
                }
            }
        // Ç is the one case with nothing above the letter. The std::string is needed because
        // comparing two char pointers would compare addresses, not text.
        EXPECT_EQ(accentAbove, std::string(c.plain) != "C") << c.accented;
    }
}

TEST(GameFontTest, EveryTranslatedTextHasAGlyphForEachCharacter)
{
    const PixelFont& font = PixelFont::Default();
    for (const char* language : {"es", "pt"}) {
        PoCatalogue catalogue;
        std::string error;
        // Stops the whole test at the first catalogue that does not load, so a bad "es" file
        // leaves "pt" unchecked.
        ASSERT_TRUE(catalogue.LoadFile(AssetFolder::Path() + "/locale/" + language + ".po", error)) << error;
        for (const auto& [english, text] : catalogue.messages())
            for (size_t i = 0, length = 1; i < text.size(); i += length) {
                // Decode reports how many bytes the character took and the loop steps by that
                // amount, so a two-byte letter such as "Ñ" is read once and not as two characters.
                const char32_t c = PixelFont::Decode(text, i, &length);
                // A newline only moves the drawing to the next line and needs no glyph.
                EXPECT_TRUE(c == U'\n' || font.Has(c)) << language << " \"" << text << "\": U+" << std::hex
                                                        << static_cast<unsigned>(c) << " draws as '?'";
            }
    }
}
