// The frame buffer's fast paths (run copies, copied tile rows, wide fills and
// blends, the upscale) against the slow obvious way, over many random draws.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/FrameBuffer.hpp"
#include "platform/render/FrameScaler.hpp"
#include "platform/render/Pixel.hpp"

namespace {
constexpr int kW = 61, kH = 37; // odd sizes, so no row is a whole number of wide stores
constexpr uint32_t kSky = 0xFF4466AA;
constexpr int kDraws = 400;

// Straight-alpha "over" onto an opaque pixel, rounded to the nearest level.
uint32_t Over(uint32_t src, uint32_t dst)
{
    const uint32_t a = Pixel::A(src);
    auto mix = [a](uint32_t s, uint32_t d) { return (s * a + d * (255 - a) + 127) / 255; };
    return Pixel::Make(mix(Pixel::R(src), Pixel::R(dst)), mix(Pixel::G(src), Pixel::G(dst)),
                       mix(Pixel::B(src), Pixel::B(dst)));
}

struct Model {
    std::vector<uint32_t> px = std::vector<uint32_t>(kW * kH, kSky);
    void Put(int x, int y, uint32_t p)
    {
        if (x < 0 || y < 0 || x >= kW || y >= kH || Pixel::A(p) == 0) return;
        uint32_t& d = px[y * kW + x];
        d = Pixel::A(p) == 255 ? p : Over(p, d);
    }
};

// Pixel art: mostly opaque or clear, some soft pixels.
Sprite RandomSprite(std::mt19937& rng, bool opaque)
{
    Sprite s;
    s.width = std::uniform_int_distribution(1, 12)(rng);
    s.height = std::uniform_int_distribution(1, 12)(rng);
    for (int i = 0; i < s.width * s.height; ++i) {
        const uint32_t rgb = rng() & 0xFFFFFF;
        const int kind = opaque ? 0 : std::uniform_int_distribution(0, 5)(rng);
        const uint32_t alpha = kind <= 2 ? 255 : kind == 3 ? 0 : std::uniform_int_distribution(1, 254)(rng);
        s.pixels.push_back((alpha << 24) | rgb);
    }
    return s;
}

TEST(FastDrawingTest, SpritesTilesAndFillsMatchThePixelByPixelModel)
{
    std::mt19937 rng(7); // any seed: every draw is checked against the model
    FrameBuffer fb(kW, kH);
    fb.Clear(Pixel::Unpack(kSky));
    Model model;
    auto coord = [&](int size) { return std::uniform_int_distribution(-size - 3, size + 3)(rng); };
    for (int draw = 0; draw < kDraws; ++draw) {
        const int kind = draw % 4;
        const Sprite s = RandomSprite(rng, kind == 2);
        const int x = coord(kW), y = coord(kH);
        if (kind == 0 || kind == 1) {
            const bool flipX = kind == 1 && rng() % 2, flipY = kind == 1 && rng() % 2;
            fb.DrawSprite(s, x, y, flipX, flipY);
            for (int j = 0; j < s.height; ++j)
                for (int i = 0; i < s.width; ++i)
                    model.Put(x + i, y + j, s.At(flipX ? s.width - 1 - i : i, flipY ? s.height - 1 - j : j));
        } else if (kind == 2) {
            const int w = std::uniform_int_distribution(1, 3 * kW)(rng), h = std::uniform_int_distribution(1, 3 * kH)(rng);
            fb.DrawSpriteTiled(s, x - kW, y - kH, w, h);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) model.Put(x - kW + i, y - kH + j, s.At(i % s.width, j % s.height));
        } else {
            const uint32_t alpha = rng() % 2 ? 255 : std::uniform_int_distribution(1, 254)(rng);
            const uint32_t colour = (alpha << 24) | (rng() & 0xFFFFFF);
            const int w = std::uniform_int_distribution(1, kW + 10)(rng), h = std::uniform_int_distribution(1, kH)(rng);
            fb.FillRect(x, y, w, h, Pixel::Unpack(colour));
            // The fill takes the colour as a Colour: compare with what it packs back to.
            const uint32_t packed = Pixel::Pack(Pixel::Unpack(colour));
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) model.Put(x + i, y + j, packed);
        }
        ASSERT_EQ(std::vector<uint32_t>(fb.Pixels(), fb.Pixels() + kW * kH), model.px) << "after draw " << draw;
    }
}

TEST(FastDrawingTest, ClearFillsEveryPixelAtAnySize)
{
    for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {480, 270}, {3, 200}}) {
        FrameBuffer fb(w, h);
        fb.Clear(Pixel::Unpack(kSky));
        for (int i = 0; i < w * h; ++i) ASSERT_EQ(fb.Pixels()[i], kSky) << w << "x" << h << " pixel " << i;
    }
}

TEST(FastDrawingTest, UpscaleRepeatsEachPixelAndLeavesThePaddingAlone)
{
    std::mt19937 rng(3);
    FrameBuffer fb(kW, kH);
    fb.Clear(Pixel::Unpack(kSky));
    for (int i = 0; i < 40; ++i) fb.DrawSprite(RandomSprite(rng, false), static_cast<int>(rng() % kW), static_cast<int>(rng() % kH));
    constexpr uint32_t kPad = 0x12345678;
    for (int scale = 1; scale <= 4; ++scale) {
        const int pitch = kW * scale + 5; // pixels; a window surface's rows may be longer than the picture
        std::vector<uint32_t> out(static_cast<size_t>(pitch) * kH * scale, kPad);
        FrameScaler::Upscale(fb, out.data(), pitch * 4, scale);
        for (int y = 0; y < kH * scale; ++y)
            for (int x = 0; x < pitch; ++x) {
                const uint32_t want = x < kW * scale ? fb.Pixels()[(y / scale) * kW + x / scale] : kPad;
                ASSERT_EQ(out[static_cast<size_t>(y) * pitch + x], want) << "scale " << scale << " at " << x << "," << y;
            }
    }
}
// Presenting skips rows that did not change since the last frame it wrote to
// the same place; what ends up in the window must be the whole new frame.
TEST(FastDrawingTest, PresentWritesWhatChangedAndTheResultIsTheWholeFrame)
{
    std::mt19937 rng(5);
    constexpr int kScale = 2;
    const int pitch = kW * kScale + 3; // pixels
    FrameBuffer fb(kW, kH);
    fb.Clear(Pixel::Unpack(kSky));
    std::vector<uint32_t> window(static_cast<size_t>(pitch) * kH * kScale, 0);
    std::vector<uint32_t> other(window.size(), 0);
    FrameScaler scaler;
    auto expected = [&] {
        std::vector<uint32_t> want(window.size(), 0);
        FrameScaler::Upscale(fb, want.data(), pitch * 4, kScale);
        return want;
    };
    for (int frame = 0; frame < 30; ++frame) {
        // A few rows change each frame, sometimes none.
        for (int i = 0; i < frame % 3; ++i) fb.DrawSprite(RandomSprite(rng, true), static_cast<int>(rng() % kW), static_cast<int>(rng() % kH));
        scaler.Present(fb, window.data(), pitch * 4, kScale);
        ASSERT_EQ(window, expected()) << "frame " << frame;
    }
    // Somewhere else (a new window surface): everything is written.
    scaler.Present(fb, other.data(), pitch * 4, kScale);
    EXPECT_EQ(other, expected());
    // Told the pixels are gone: everything is written again, even in the same place.
    std::fill(window.begin(), window.end(), 0u);
    scaler.Forget();
    scaler.Present(fb, window.data(), pitch * 4, kScale);
    EXPECT_EQ(window, expected());
}
} // namespace
