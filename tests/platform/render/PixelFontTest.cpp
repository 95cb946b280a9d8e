/*
 * Checks how a bitmap font is parsed, measured and drawn, using a font small enough to count its
 * pixels by hand. The fixture parses that font and blacks out a 20x12 frame buffer before each
 * test, so a drawing test only has to look for white pixels. Parse errors are tested without the
 * fixture, on a fresh font for each broken text.
 */
#include <gtest/gtest.h>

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
        ASSERT_TRUE(font.Parse(TinyFont, "tiny.txt", error)) << error;
        fb.Clear(Colour::Black());
    }
    // Pixels are stored row by row and the index is not checked, so x must stay within 0 to 19 and
    // y within 0 to 11.
    bool Lit(int x, int y) const { return fb.Pixels()[y * fb.Width() + x] == Pixel::Make(255, 255, 255); }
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
    // A line of n characters measures n advances less the gap after the last one: "III" is 3 * 4 -
    // 1 = 11. Scale multiplies the result, so "II" at scale 2 is 7 * 2 = 14.
    struct Case {
        const char* text;
        int scale, width;
    } cases[] = {{"", 1, 0}, {"I", 1, 3}, {"II", 1, 7}, {"I\nIII\nI", 1, 11}, {"II", 2, 14}, {"\n\n", 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(font.Measure(c.text, c.scale), c.width) << c.text << " x" << c.scale;
    EXPECT_EQ(font.LineHeight(1), 3);
    EXPECT_EQ(font.LineHeight(3), 9);
}

TEST_F(PixelFontTest, DrawsGlyphsLinesAndScale)
{
    // The font has no glyph for a space, yet it must leave a gap and not a question mark: three
    // I's of two pixels each account for all 6.
    font.Draw(fb, "I I\nI", 1, 2, Colour::White());
    EXPECT_TRUE(Lit(1, 2) && Lit(1, 3));  // first I
    EXPECT_TRUE(Lit(9, 2) && Lit(9, 3));  // after a blank space: two advances on
    EXPECT_TRUE(Lit(1, 5) && Lit(1, 6));  // next line, one line height down
    EXPECT_EQ(LitCount(), 6);

    fb.Clear(Colour::Black());
    font.Draw(fb, "I", 0, 0, Colour::White(), 2);
    EXPECT_EQ(LitCount(), 8); // 2 pixels, each 2x2
    // The doubled column covers x 0 to 1 and y 0 to 3, so (1, 3) is its far corner and (2, 0) lies
    // just outside.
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
    };
    for (const auto& c : cases) {
        PixelFont f;
        std::string error;
        EXPECT_FALSE(f.Parse(c.text, "f.txt", error)) << c.text;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test and the rest of the message is free to change.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}
