/*
 * Paints the puff and the death counters into small frame buffers and turns them into sprites.
 * Both pass through Bottomed, which puts the pivot at the middle of the lower edge, so the
 * position MontageReplay gives them is that of their foot.
 */
#include "ui/MontageSprites.hpp"

#include <string>

#include "platform/core/Colour.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/Sprite.hpp"

namespace QV {
namespace {
constexpr Colour kPuffLight = Colour::FromRGBA(0xf2ead8ff);
constexpr Colour kPuffShade = Colour::FromRGBA(0xb8ae9cff);
constexpr Colour kCounterText = Colour::FromRGBA(0xffd83aff);
constexpr Colour kCounterShadow = Colour::FromRGBA(0x1a1626ff);

std::shared_ptr<const Sprite> Bottomed(Sprite s)
{
    s.pivot = {0.5f, 0.f};
    return std::make_shared<const Sprite>(std::move(s));
}
} // namespace

std::shared_ptr<const Sprite> MontageSprites::Puff()
{
    // A local static: the drawing runs on the first call, and later calls return the same sprite.
    static const std::shared_ptr<const Sprite> puff = [] {
        FrameBuffer b(kPuffSize, kPuffSize);
        b.Clear(Colour::Clear());
        // A round cloud: three overlapping blobs, shaded at the bottom.
        b.FillRect(1, 3, 7, 5, kPuffShade);
        // The order matters: the light rectangles cover most of the shade painted before them and
        // leave its rim showing.
        b.FillRect(2, 2, 5, 5, kPuffLight);
        b.FillRect(0, 4, 3, 3, kPuffLight);
        b.FillRect(6, 4, 3, 3, kPuffLight);
        b.FillRect(3, 1, 3, 2, kPuffLight);
        return Bottomed(b.ToSprite("montage_puff"));
    }();
    return puff;
}

std::shared_ptr<const Sprite> MontageSprites::Counter(int deaths)
{
    const PixelFont& font = PixelFont::Default();
    const std::string text = "x" + std::to_string(deaths);
    FrameBuffer b(font.Measure(text) + 2 * kCounterPad, font.LineHeight() + 2 * kCounterPad);
    b.Clear(Colour::Clear());
    // The shadow goes first so that the text lies over it. For a text 10 pixels wide the buffer is
    // 12 wide, and the shadow, starting at 2, just fits.
    font.Draw(b, text, kCounterPad + 1, kCounterPad + 1, kCounterShadow);
    font.Draw(b, text, kCounterPad, kCounterPad, kCounterText);
    return Bottomed(b.ToSprite("montage_counter"));
}

} // namespace QV
