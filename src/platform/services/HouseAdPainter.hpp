#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.hpp"

class FrameBuffer;
class HouseAdNetwork;
class Sprite;
class SpriteLibrary;

// Draws the house ads over the finished frame: a full-screen card for an
// interstitial or a rewarded video, and the banner strip at the bottom.
class HouseAdPainter {
public:
    // A rectangle in logical pixels (480 x 270, origin top-left).
    struct Box {
        int x, y, w, h;
        bool Contains(Vector2 p) const
        {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            return p.x >= fx && p.x < fx + static_cast<float>(w) && p.y >= fy && p.y < fy + static_cast<float>(h);
        }
    };

    static void Draw(FrameBuffer& target, const HouseAdNetwork& ads);
    // Where the full-screen ad's close button sits.
    static Box CloseButton();
    static Box Card();

    static constexpr int kCardWidth = 320;  // pixels
    static constexpr int kCardHeight = 190; // pixels
    static constexpr int kCloseSide = 16;   // pixels: the close button's square
    static constexpr int kMargin = 10;      // pixels inside the card

    // One entry of a card's picture: sprite names joined by '+' stand one on
    // another, the first on top; names the library lacks are left out.
    using Column = std::vector<std::shared_ptr<const Sprite>>;
    static Column ColumnOf(SpriteLibrary& library, const std::string& entry);

private:
    static void DrawFullScreen(FrameBuffer& target, const HouseAdNetwork& ads);
    static void DrawPicture(FrameBuffer& target, const std::vector<std::string>& sprites, const Box& card);
    static void DrawCountdown(FrameBuffer& target, const HouseAdNetwork& ads, const Box& card);
    static void DrawCloseButton(FrameBuffer& target, const HouseAdNetwork& ads);
    static void DrawBanner(FrameBuffer& target, const HouseAdNetwork& ads);
};
