/*
 * Checks the text formats for palettes and sprites, both what they accept and the exact place they
 * blame when something is wrong. Sprite texts are parsed with one small palette, and the sprites
 * and errors are returned together so that a test can check both sides of a partly broken file.
 * Palette parsing stops with a single error, while sprite parsing reports the broken sprite and
 * carries on.
 */
#include <gtest/gtest.h>

#include "platform/render/Palette.hpp"
#include "platform/render/Pixel.hpp"
#include "platform/render/SpriteFile.hpp"

namespace {
constexpr uint32_t Red = Pixel::Make(255, 0, 0);
// Alpha 128 is the 80 at the end of the palette's #0000ff80.
constexpr uint32_t HalfBlue = Pixel::Make(0, 0, 255, 128);

// The text deliberately mixes in a comment, a blank line and trailing colour names, all of which
// the parser must skip. EXPECT is used because gtest's ASSERT macros need a function that returns
// void.
Palette TestPalette()
{
    Palette p;
    std::string error;
    EXPECT_TRUE(p.Parse("# test colours\n. #00000000 clear\nR #ff0000 red\n\nb #0000ff80\n", "pal.txt", error)) << error;
    return p;
}

struct Parsed {
    std::vector<Sprite> sprites;
    std::vector<std::string> errors;
};

Parsed ParseText(const std::string& text)
{
    Parsed out;
    SpriteFile::Parse(text, "art.sprites", TestPalette(), out.sprites, out.errors);
    return out;
}
} // namespace

TEST(Palette, ReadsColoursWithAndWithoutAlpha)
{
    Palette p = TestPalette();
    // Only the three colour lines count, not the comment or the blank line.
    EXPECT_EQ(p.Size(), 3);
    EXPECT_EQ(p.Lookup('.'), Pixel::Transparent);
    EXPECT_EQ(p.Lookup('R'), Red);
    EXPECT_EQ(p.Lookup('b'), HalfBlue);
    // An unknown character gives an empty optional, which keeps it distinct from '.', a defined
    // colour that happens to be transparent.
    EXPECT_FALSE(p.Lookup('Z').has_value());
}

TEST(Palette, BadLinesNameFileAndLine)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"R #ff0000\nG #00ff0\n", "pal.txt:2: bad colour '#00ff0'"},
        {"R #ff0000\nR #00ff00\n", "pal.txt:2: character 'R' defined twice"},
        {"\nRG #ff0000\n", "pal.txt:2: expected one printable character"},
        {"R red\n", "pal.txt:1: bad colour 'red'"},
    };
    for (const auto& c : cases) {
        Palette p;
        std::string error;
        EXPECT_FALSE(p.Parse(c.text, "pal.txt", error)) << c.text;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

TEST(SpriteFile, ReadsSpritesWithOptionsAndDefaults)
{
    Parsed p = ParseText("# two sprites\n"
                         "sprite dot 3x2 pivot 0.5 0 ppu 16\n"
                         "R.b\n"
                         ".R.\n"
                         "\n"
                         "sprite plain 1x1\n"
                         "R\n");
    ASSERT_TRUE(p.errors.empty()) << p.errors.front();
    ASSERT_EQ(p.sprites.size(), 2u);
    const Sprite& dot = p.sprites[0];
    EXPECT_EQ(dot.name, "dot");
    EXPECT_EQ(dot.width, 3);
    EXPECT_EQ(dot.height, 2);
    EXPECT_EQ(dot.pivot, Vector2(0.5f, 0));
    EXPECT_FLOAT_EQ(dot.pixelsPerUnit, 16);
    // Pixels run row by row from the top. The 0 entries come from '.', and the second row ".R."
    // fills the last three places.
    EXPECT_EQ(dot.pixels, (std::vector<uint32_t>{Red, 0, HalfBlue, 0, Red, 0}));
    EXPECT_FLOAT_EQ(dot.WorldSize().x, 3.f / 16);

    const Sprite& plain = p.sprites[1];
    EXPECT_EQ(plain.pivot, Vector2(0.5f, 0.5f));
    // Without options the pivot is the centre and 16 pixels span 0.6 world units, so one pixel
    // measures 0.6 / 16 = 0.0375.
    EXPECT_FLOAT_EQ(plain.pixelsPerUnit, 16 / 0.6f);
    EXPECT_FLOAT_EQ(plain.WorldSize().y, 0.6f / 16);
}

TEST(SpriteFile, WindowsLineEndingsAreAccepted)
{
    // A carriage return left on the row would make it 3 characters long and fail the width check.
    Parsed p = ParseText("sprite a 2x1\r\nRR\r\n");
    EXPECT_TRUE(p.errors.empty());
    ASSERT_EQ(p.sprites.size(), 1u);
}

// Each broken sprite is reported at the right line and skipped; the good
// sprite after it still loads.
TEST(SpriteFile, BrokenSpritesNameFileAndLineAndSpareTheRest)
{
    struct Case {
        const char* broken;
        const char* expected;
    } cases[] = {
        {"sprite a 3x2\nRRR\nRR\n", "art.sprites:3: row has 2 characters, sprite 'a' is 3 wide"},
        {"sprite a 3x2\nRRR\nRZR\n", "art.sprites:3: unknown palette character 'Z' in sprite 'a'"},
        {"sprite a 3x3\nRRR\nRRR\n", "art.sprites:4: sprite 'a' has 2 rows, expected 3"},
        {"sprite a 3\nRRR\n", "art.sprites:1: size '3' should look like 16x16"},
        {"sprite a 0x2\n", "art.sprites:1: size '0x2' should be two whole numbers"},
        {"sprite a 1x1 spin 3\nR\n", "art.sprites:1: unknown option 'spin'"},
        {"sprite a 1x1 pivot 0.5\nR\n", "art.sprites:1: pivot needs two numbers"},
        {"sprite a 1x1 pivot 0.5 1e39\nR\n", "art.sprites:1: pivot needs two numbers from -16 to 16"},
        {"sprite a 1x1 pivot 0.5 90000\nR\n", "art.sprites:1: pivot needs two numbers from -16 to 16"},
        {"sprite a 1x1 ppu 1e-30\nR\n", "art.sprites:1: ppu needs a number from 1 to 1024"},
        {"sprite a 1x1 ppu nan\nR\n", "art.sprites:1: ppu needs a number from 1 to 1024"},
        {"hello\n", "art.sprites:1: expected 'sprite <name> <width>x<height>'"},
        {"sprite a 2x2\nRR\n\nRR\n", "art.sprites:3: row has 0 characters"},
    };
    for (const auto& c : cases) {
        Parsed p = ParseText(std::string(c.broken) + "sprite good 1x1\nR\n");
        // Exactly one error means that the rows left over from a broken sprite are skipped without
        // being reported again.
        ASSERT_EQ(p.errors.size(), 1u) << c.broken;
        EXPECT_EQ(p.errors[0].rfind(c.expected, 0), 0u) << p.errors[0];
        ASSERT_EQ(p.sprites.size(), 1u) << c.broken;
        EXPECT_EQ(p.sprites[0].name, "good");
    }
}

TEST(SpriteFile, MissingRowsAtEndOfFileAreReportedAtTheHeader)
{
    Parsed p = ParseText("\nsprite a 2x3\nRR\n");
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0], "art.sprites:2: sprite 'a' has 1 rows, expected 3");
    EXPECT_TRUE(p.sprites.empty());
}
