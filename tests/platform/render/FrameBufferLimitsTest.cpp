// Positions and sizes anywhere in the int range: the clipping must not
// overflow, so nothing is read or written outside the sprite or the buffer.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Pixel.hpp"

namespace {
// Small enough to compare all 200 pixels in each case.
constexpr int kW = 20, kH = 10;
constexpr uint32_t kBackground = 0xFF102030;
// Fully opaque, so a drawn pixel becomes exactly this value with no blending to allow for.
constexpr uint32_t kInk = 0xFFC08040;

// A single colour makes the expected result independent of which sprite pixel is picked, so a
// pixel of another value betrays a read from the wrong place.
Sprite Solid(int w, int h)
{
    Sprite s;
    s.width = w;
    s.height = h;
    s.pixels.assign(static_cast<size_t>(w) * h, kInk);
    return s;
}

// One drawing call with extreme arguments and its expected outcome, which is all or nothing: the
// whole buffer inked or none of it.
struct Extreme {
    const char* name;
    std::function<void(FrameBuffer&, const Sprite&)> draw;
    bool coversAll; // the rectangle reaches past every edge
};
// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const Extreme& c, std::ostream* os) { *os << c.name; }

class FrameBufferLimitsTest : public ::testing::TestWithParam<Extreme> {};

// Each case starts from a clean buffer and checks all of it, so a stray pixel from a wrapped
// coordinate is caught anywhere.
TEST_P(FrameBufferLimitsTest, DrawsOnlyTheVisiblePartWithTheSpritesOwnPixels)
{
    FrameBuffer fb(kW, kH);
    fb.Clear(Pixel::Unpack(kBackground));
    const Sprite s = Solid(16, 16);
    GetParam().draw(fb, s);
    for (int i = 0; i < kW * kH; ++i) {
        const uint32_t p = fb.Pixels()[i];
        if (GetParam().coversAll)
            ASSERT_EQ(p, kInk) << "pixel " << i;
        else
            ASSERT_EQ(p, kBackground) << "pixel " << i;
    }
}

constexpr int kFarLeft = -1000000000; // plus kHuge still reaches far past the right edge
constexpr int kHuge = INT_MAX;

// For the covering cases the far edge still fits in an int: -2000000000 + 2100000000 is 100000000,
// far right of column 19. For those past the right edge, x plus width exceeds INT_MAX, and a sum
// that wrapped to a negative number would give a wrong clip. The last argument turns the case name
// into the test name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rects, FrameBufferLimitsTest,
    ::testing::Values(
        Extreme{"ScaledFromFarLeft", [](FrameBuffer& fb, const Sprite& s) { fb.DrawSpriteScaled(s, -2000000000, -2000000000, 2100000000, 2100000000); }, true},
        Extreme{"ScaledHugeFromOrigin", [](FrameBuffer& fb, const Sprite& s) { fb.DrawSpriteScaled(s, 0, 0, kHuge, kHuge); }, true},
        Extreme{"ScaledPastTheRightEdge", [](FrameBuffer& fb, const Sprite& s) { fb.DrawSpriteScaled(s, kHuge - 5, 0, kHuge, kH); }, false},
        Extreme{"TiledFromFarLeft", [](FrameBuffer& fb, const Sprite& s) { fb.DrawSpriteTiled(s, kFarLeft, kFarLeft, kHuge, kHuge); }, true},
        Extreme{"TiledPastTheRightEdge", [](FrameBuffer& fb, const Sprite& s) { fb.DrawSpriteTiled(s, kHuge - 3, kHuge - 3, kHuge, kHuge); }, false},
        Extreme{"NineSliceHuge", [](FrameBuffer& fb, const Sprite& s) { fb.DrawNineSlice(s, kFarLeft, kFarLeft, kHuge, kHuge, 4); }, true},
        Extreme{"NineSlicePastTheEdge", [](FrameBuffer& fb, const Sprite& s) { fb.DrawNineSlice(s, kHuge - 2, 0, kHuge, kH, 4); }, false},
        Extreme{"SpriteAtTheEnd", [](FrameBuffer& fb, const Sprite& s) { fb.DrawSprite(s, kHuge - 2, kHuge - 2); }, false},
        Extreme{"SpriteAtTheStart", [](FrameBuffer& fb, const Sprite& s) { fb.DrawSprite(s, INT_MIN, INT_MIN); }, false},
        Extreme{"FillHuge", [](FrameBuffer& fb, const Sprite&) { fb.FillRect(kFarLeft, kFarLeft, kHuge, kHuge, Pixel::Unpack(kInk)); }, true},
        Extreme{"FillPastTheEdge", [](FrameBuffer& fb, const Sprite&) { fb.FillRect(kHuge - 1, kHuge - 1, kHuge, kHuge, Pixel::Unpack(kInk)); }, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
} // namespace
