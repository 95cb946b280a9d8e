// Draws the desktop icon from the hero's standing sprite, so the icon always
// matches the game's own art: snarewood_icon ASSET_DIR OUT.png [SIZE]
// The hero is scaled by whole pixels (no smoothing) and centred.
#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>

#include "platform/core/Colour.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Sprite.hpp"

namespace {
constexpr const char* kSprite = "player_idle";
constexpr int kDefaultSize = 64; // pixels
constexpr int kMinSize = 16, kMaxSize = 1024;

bool ParseSize(const char* text, int& size)
{
    const std::string s = text;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), size);
    return ec == std::errc() && p == s.data() + s.size() && size >= kMinSize && size <= kMaxSize;
}
} // namespace

int main(int argc, char** argv)
{
    int size = kDefaultSize;
    if ((argc != 3 && argc != 4) || (argc == 4 && !ParseSize(argv[3], size))) {
        std::cerr << "usage: snarewood_icon ASSET_DIR OUT.png [SIZE]   (SIZE: pixels, 16 to 1024)\n";
        return 2;
    }
    Sprite::SetAssetDir(std::string(argv[1]) + "/sprites");
    const auto hero = Sprite::Load(kSprite);
    if (!hero) return 1;
    // The largest whole scale that fits, with a pixel of air at the larger sizes.
    const int margin = size >= 32 ? size / 16 : 0;
    const int scale = std::max(1, std::min((size - 2 * margin) / hero->width, (size - 2 * margin) / hero->height));
    const int w = hero->width * scale, h = hero->height * scale;
    FrameBuffer icon(size, size);
    icon.Clear(Colour::Clear());
    icon.DrawSpriteScaled(*hero, (size - w) / 2, (size - h) / 2, w, h);
    return icon.SavePng(argv[2]) ? 0 : 1;
}
