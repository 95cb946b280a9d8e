// Draws the desktop icon from the hero's standing sprite, so the icon always
// matches the game's own art: snarewood_icon ASSET_DIR OUT.png
#include <iostream>

#include "platform/core/Colour.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Sprite.hpp"

namespace {
constexpr const char* kSprite = "player_idle";
constexpr int kIconSize = 64; // pixels, the hicolor size it is installed as
constexpr int kMargin = 4;    // pixels of transparent border around the hero
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: snarewood_icon ASSET_DIR OUT.png\n";
        return 2;
    }
    Sprite::SetAssetDir(std::string(argv[1]) + "/sprites");
    const auto hero = Sprite::Load(kSprite);
    if (!hero) return 1;
    FrameBuffer icon(kIconSize, kIconSize);
    icon.Clear(Colour::Clear());
    const int inner = kIconSize - 2 * kMargin;
    icon.DrawSpriteScaled(*hero, kMargin, kMargin, inner, inner);
    return icon.SavePng(argv[2]) ? 0 : 1;
}
