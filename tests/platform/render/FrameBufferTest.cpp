/*
 * Draws small sprites and rectangles into a 12 by 9 buffer and compares the result with pixels
 * worked out independently, either by a plain loop or by hand. The fixture clears the buffer to
 * one opaque colour before each test, so a pixel a draw should leave alone is recognised by still
 * holding it. Tests that draw several times call SetUp again between draws, since the buffer
 * otherwise keeps the earlier picture. The PNG tests go further, through a file on disk and the
 * error log.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "support/LogCapture.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Pixel.hpp"

namespace {
constexpr uint32_t Background = Pixel::Make(10, 20, 30);
// Width and height differ, so swapped axes or a wrong row stride give a wrong picture.
constexpr int BufferW = 12, BufferH = 9;

// A 5x4 sprite whose opaque pixels are all different, with a transparent
// hole, so any misplaced, flipped or overdrawn pixel shows.
Sprite Numbered()
{
    Sprite s;
    s.name = "numbered";
    s.width = 5;
    s.height = 4;
    // Red encodes the column and green the row: (4, 3) is (165, 155, 99). Pixels are pushed row by
    // row, the order the buffer uses too.
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            s.pixels.push_back((x == 2 && y == 1) ? Pixel::Transparent : Pixel::Make(40 * x + 5, 50 * y + 5, 99));
    return s;
}

Sprite Solid(int w, int h, uint32_t colour)
{
    Sprite s;
    s.width = w;
    s.height = h;
    s.pixels.assign(static_cast<size_t>(w) * h, colour);
    return s;
}

// No bounds check: x and y must lie inside the buffer.
uint32_t At(const FrameBuffer& fb, int x, int y) { return fb.Pixels()[y * fb.Width() + x]; }

// What DrawSprite must produce, pixel by pixel, written the slow obvious way.
std::vector<uint32_t> Expected(const Sprite& s, int ox, int oy, bool flipX, bool flipY)
{
    std::vector<uint32_t> px(BufferW * BufferH, Background);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            int dx = ox + x, dy = oy + y;
            if (dx < 0 || dy < 0 || dx >= BufferW || dy >= BufferH) continue;
            // A flip mirrors which pixel is read, not where the sprite sits: with flipX, x 0 reads
            // column 4 of 5.
            uint32_t p = s.At(flipX ? s.width - 1 - x : x, flipY ? s.height - 1 - y : y);
            // A plain copy is enough because the sprites given here are either opaque or fully
            // clear; soft pixels would need blending.
            if (Pixel::A(p)) px[dy * BufferW + dx] = p;
        }
    return px;
}

class FrameBufferTest : public ::testing::Test {
protected:
    FrameBuffer fb{BufferW, BufferH};
    void SetUp() override { fb.Clear(Pixel::Unpack(Background)); }
    std::vector<uint32_t> Contents() const { return {fb.Pixels(), fb.Pixels() + BufferW * BufferH}; }
};
} // namespace

TEST_F(FrameBufferTest, DrawSpriteClipsAtEveryEdgeAndFlips)
{
    const Sprite s = Numbered();
    struct Case {
        // The positions include partial cuts, sprites just outside ((-5, 0) ends at column -1,
        // (12, 0) starts past column 11) and an exact fit in the bottom right corner at (7, 5).
        int x, y;
    } positions[] = {{3, 2},  {-2, 2}, {9, 2},  {3, -3}, {3, 7},   {-4, -3}, {11, 8},
                     {-5, 0}, {12, 0}, {0, -4}, {0, 9},  {-1, -1}, {0, 0},   {7, 5}};
    for (const auto& p : positions)
        for (int flips = 0; flips < 4; ++flips) {
            // Bit 0 flips across and bit 1 flips down, so 0 to 3 covers every combination.
            bool fx = flips & 1, fy = flips & 2;
            SetUp();
            fb.DrawSprite(s, p.x, p.y, fx, fy);
            EXPECT_EQ(Contents(), Expected(s, p.x, p.y, fx, fy))
                << "at " << p.x << "," << p.y << " flipX " << fx << " flipY " << fy;
        }
}

TEST_F(FrameBufferTest, ToSpriteDrawsBackPixelForPixel)
{
    fb.DrawSprite(Numbered(), 3, 2);
    const Sprite copy = fb.ToSprite("copy");
    EXPECT_EQ(copy.name, "copy");
    ASSERT_EQ(copy.width, BufferW);
    ASSERT_EQ(copy.height, BufferH);
    const std::vector<uint32_t> drawn = Contents();
    // Wipes the first drawing, so a match can only come from the copy. The sprite's hole comes
    // back as opaque background.
    SetUp();
    fb.DrawSprite(copy, 0, 0);
    EXPECT_EQ(Contents(), drawn);
}

TEST_F(FrameBufferTest, TintMultipliesAndTranslucentPixelsBlend)
{
    Sprite s = Solid(2, 1, Pixel::Make(200, 100, 50));
    s.pixels[1] = Pixel::Make(255, 255, 255, 128);
    // The tint halves red only: 200 becomes 100, and the soft pixel's 255 becomes 128 before it is
    // blended.
    fb.DrawSprite(s, 0, 0, false, false, Colour{0.5f, 1, 1, 1});
    EXPECT_EQ(At(fb, 0, 0), Pixel::Make(100, 100, 50));
    // 50% of (128, 255, 255) over (10, 20, 30).
    EXPECT_EQ(At(fb, 1, 0), Pixel::Make(69, 138, 143));

    SetUp();
    // Zero alpha in the tint hides even the opaque pixel.
    fb.DrawSprite(s, 0, 0, false, false, Colour{1, 1, 1, 0});
    EXPECT_EQ(Contents(), std::vector<uint32_t>(BufferW * BufferH, Background));
}

TEST_F(FrameBufferTest, FillRectBlendsAndClips)
{
    fb.Clear(Colour{0, 0, 1, 1});
    // Covers -3 to 1 on both axes, so only pixels 0 and 1 show. Half alpha is 128 of 255, which
    // leaves 127 of the blue.
    fb.FillRect(-3, -3, 5, 5, Colour{1, 0, 0, 0.5f});
    EXPECT_EQ(At(fb, 0, 0), Pixel::Make(128, 0, 127));
    EXPECT_EQ(At(fb, 1, 1), Pixel::Make(128, 0, 127));
    EXPECT_EQ(At(fb, 2, 0), Pixel::Make(0, 0, 255));
    EXPECT_EQ(At(fb, 0, 2), Pixel::Make(0, 0, 255));

    fb.FillRect(10, 7, 50, 50, Colour::White());
    EXPECT_EQ(At(fb, 11, 8), Pixel::Make(255, 255, 255));
    EXPECT_EQ(At(fb, 9, 8), Pixel::Make(0, 0, 255));
}

TEST_F(FrameBufferTest, BlendOntoSeeThroughPixelsKeepsTheColour)
{
    fb.Clear(Colour::Clear());
    fb.FillRect(0, 0, 1, 1, Colour{1, 0, 0, 0.5f});
    // The clear pixel below adds no colour: red stays 255 instead of being darkened towards black,
    // and only alpha records the half cover.
    EXPECT_EQ(At(fb, 0, 0), Pixel::Make(255, 0, 0, 128));
    fb.FillRect(0, 0, 1, 1, Colour{0, 0, 1, 0.5f});
    // Blue over half-red: alpha 0.75, colour two thirds blue.
    EXPECT_EQ(At(fb, 0, 0), Pixel::Make(85, 0, 170, 192));
}

TEST_F(FrameBufferTest, TiledRepeatsFromTheCornerAndCutsTheLastTiles)
{
    const Sprite s = Numbered();
    // Covers columns -1 to 10 and rows 1 to 6: two whole tiles and two columns across, one tile
    // and two rows down.
    fb.DrawSpriteTiled(s, -1, 1, 12, 6);
    for (int y = 0; y < BufferH; ++y)
        for (int x = 0; x < BufferW; ++x) {
            bool inside = x >= 0 && x < 11 && y >= 1 && y < 7;
            uint32_t expected = Background;
            if (inside) {
                // The pattern counts from the rectangle's corner, not the buffer's edge, so buffer
                // column 0 shows sprite column 1.
                uint32_t p = s.At((x + 1) % s.width, (y - 1) % s.height);
                if (Pixel::A(p)) expected = p;
            }
            EXPECT_EQ(At(fb, x, y), expected) << x << "," << y;
        }
}

TEST_F(FrameBufferTest, TiledFarOffscreenRectangleDrawsOnlyItsVisiblePart)
{
    const Sprite s = Solid(2, 2, Pixel::Make(1, 2, 3));
    // The far edges are -100001 + 100003 = 2 and -100001 + 100002 = 1, leaving two pixels of row 0
    // visible.
    fb.DrawSpriteTiled(s, -100001, -100001, 100003, 100002);
    EXPECT_EQ(At(fb, 1, 0), Pixel::Make(1, 2, 3));
    EXPECT_EQ(At(fb, 2, 0), Background);
    EXPECT_EQ(At(fb, 1, 1), Background);
}

TEST_F(FrameBufferTest, ScaledStretchesNearestAndFlips)
{
    const Sprite s = Numbered();
    fb.DrawSpriteScaled(s, 1, 0, 10, 8, true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            // Doubling makes each sprite pixel a 2 by 2 block; flipped, columns 0 and 1 read
            // sprite column 4.
            uint32_t p = s.At(s.width - 1 - x / 2, y / 2);
            EXPECT_EQ(At(fb, x + 1, y), Pixel::A(p) ? p : Background) << x << "," << y;
        }
    EXPECT_EQ(At(fb, 0, 0), Background);
}

TEST_F(FrameBufferTest, NineSliceKeepsCornersAndTilesTheMiddle)
{
    // 3x3 sprite, border 1: every piece is one distinct pixel.
    Sprite s;
    s.width = s.height = 3;
    for (uint32_t i = 0; i < 9; ++i) s.pixels.push_back(Pixel::Make(i * 20, 0, 0));
    // Fills columns 1 to 6 and rows 1 to 4: single-pixel corners around a middle of 4 by 2.
    fb.DrawNineSlice(s, 1, 1, 6, 4, 1);
    auto piece = [&](int col, int row) { return s.At(col, row); };
    EXPECT_EQ(At(fb, 1, 1), piece(0, 0));
    EXPECT_EQ(At(fb, 6, 1), piece(2, 0));
    EXPECT_EQ(At(fb, 1, 4), piece(0, 2));
    EXPECT_EQ(At(fb, 6, 4), piece(2, 2));
    for (int x = 2; x <= 5; ++x) {
        EXPECT_EQ(At(fb, x, 1), piece(1, 0));
        EXPECT_EQ(At(fb, x, 3), piece(1, 1));
        EXPECT_EQ(At(fb, x, 4), piece(1, 2));
    }
    EXPECT_EQ(At(fb, 1, 2), piece(0, 1));
    EXPECT_EQ(At(fb, 7, 2), Background);
}

TEST_F(FrameBufferTest, MalformedSpriteDrawsNothing)
{
    Sprite s;
    // The size promises 16 pixels but the vector is empty, so each draw must give up before
    // reading any.
    s.width = 4;
    s.height = 4; // no pixels
    fb.DrawSprite(s, 0, 0);
    fb.DrawSpriteTiled(s, 0, 0, 8, 8);
    fb.DrawSpriteScaled(s, 0, 0, 8, 8);
    EXPECT_EQ(Contents(), std::vector<uint32_t>(BufferW * BufferH, Background));
}

TEST_F(FrameBufferTest, GetPixelGivesColourAndClearOutside)
{
    fb.FillRect(2, 3, 1, 1, Colour{1, 0, 0, 1});
    EXPECT_EQ(fb.GetPixel(2, 3), (Colour{1, 0, 0, 1}));
    EXPECT_EQ(fb.GetPixel(-1, 0), Colour::Clear());
    // BufferH is the first row past the end, the nearest miss.
    EXPECT_EQ(fb.GetPixel(0, BufferH), Colour::Clear());
}

TEST_F(FrameBufferTest, SavePngWritesAScaledImageThatReadsBack)
{
    fb.FillRect(1, 2, 1, 1, Colour{1, 0.5f, 0, 1});
    std::string path = testing::TempDir() + "snw_framebuffer_test.png";
    ASSERT_TRUE(fb.SavePng(path, 3));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded layout depends on the file, so it is converted to 32-bit ARGB to compare with
    // Pixel values.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, BufferW * 3);
    EXPECT_EQ(argb->h, BufferH * 3);
    auto px = [&](int x, int y) {
        // Pitch is in bytes and may exceed the row's pixels, hence the byte pointer.
        return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch + x * 4);
    };
    // At scale 3, pixel (1, 2) fills columns 3 to 5 and rows 6 to 8; its two opposite corners are
    // checked, then the neighbour at column 6.
    EXPECT_EQ(px(3, 6), Pixel::Make(255, 128, 0));
    EXPECT_EQ(px(5, 8), Pixel::Make(255, 128, 0));
    EXPECT_EQ(px(6, 6), Background);
    SDL_FreeSurface(argb);
    std::filesystem::remove(path);
}

TEST_F(FrameBufferTest, SavePngFailureIsLoggedWithThePath)
{
    LogCapture log;
    EXPECT_FALSE(fb.SavePng("/nonexistent-folder/shot.png"));
    // A scale of 0 fails as well and logs its own error, making two.
    EXPECT_FALSE(fb.SavePng(testing::TempDir() + "never.png", 0));
    const auto errors = log.Texts(Log::Level::Error);
    // Stops the test here if the count is wrong, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST_F(FrameBufferTest, RotatedTurnsAboutThePivotCounterClockwise)
{
    Sprite s = Numbered();
    s.pivot = {0, 1}; // the top-left corner
    // The pivot is the corner between pixels, not a pixel's centre. That is why turned pixels need
    // the extra -1: after one quarter turn, sprite pixel (0, 0) lands at (6, 3), just above the
    // pivot.
    const int px = 6, py = 4;
    // Where sprite pixel (x, y) lands after k quarter turns counter-clockwise.
    auto land = [&](int k, int x, int y) -> std::pair<int, int> {
        switch (k) {
        case 1: return {px + y, py - 1 - x};
        case 2: return {px - 1 - x, py - 1 - y};
        case 3: return {px - 1 - y, py + x};
        default: return {px + x, py + y};
        }
    };
    for (int k = 0; k < 4; ++k) {
        SetUp();
        fb.DrawSpriteRotated(s, px, py, 90.f * static_cast<float>(k));
        std::vector<uint32_t> expected(BufferW * BufferH, Background);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                auto [dx, dy] = land(k, x, y);
                // Some turns leave the buffer: after one quarter turn, sprite pixel (4, 3) would
                // land at (9, -1).
                if (Pixel::A(s.At(x, y)) && dx >= 0 && dy >= 0 && dx < BufferW && dy < BufferH)
                    expected[dy * BufferW + dx] = s.At(x, y);
            }
        EXPECT_EQ(Contents(), expected) << k << " quarter turns";
    }
}

TEST_F(FrameBufferTest, RotatedScalesAndClips)
{
    const Sprite s = Solid(2, 2, Pixel::Make(200, 0, 0)); // pivot in the middle
    // Turned to a diamond reaching 2.83 pixels from its centre, on the
    // buffer's top-left corner: only its lower right quarter shows.
    fb.DrawSpriteRotated(s, 0, 0, 45, 2);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}})
        EXPECT_EQ(At(fb, x, y), Pixel::Make(200, 0, 0)) << x << "," << y << " inside the diamond";
    // Measured at pixel centres, the diamond holds points whose x and y distances add up to less
    // than 2.83: (1, 0) gives 1.5 + 0.5 = 2, while (1, 1) and (2, 0) give 3.
    for (auto [x, y] : {std::pair{1, 1}, {2, 0}, {0, 2}})
        EXPECT_EQ(At(fb, x, y), Background) << x << "," << y << " outside it";
}
