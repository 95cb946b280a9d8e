#pragma once
#include <string>
#include <string_view>

#include "platform/ui/UIGraphic.hpp"

class PixelFont;
class Sprite;

// A label in the pixel font, placed in its rectangle by `alignment`: one of
// TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight.
// Lines split at '\n'. "∞", which the font lacks, is drawn from the sprite
// "glyph_infinity". A one-pixel shadow keeps labels readable over the world.
class UIText : public UIGraphic {
    SNW_COMPONENT(UIText)
public:
    std::string text;
    int scale = 1; // whole-pixel zoom of the font
    std::string alignment = "Center";
    bool shadow = false;
    Colour shadowColour = Colour::FromRGBA(0x1a1626ff);

    UIText() { raycastTarget = false; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Draw(FrameBuffer& target, const ScreenRect& rect, float alpha) const override;
    bool Look(UILook& look) const override;
    ScreenRect::Pixels Extent(const ScreenRect& rect) const override;

    // Pixels the text takes at its scale.
    int PreferredWidth() const;
    int PreferredHeight() const;

    static constexpr int kShadowOffset = 1; // pixels right and down
    static constexpr int kLineGap = 1;      // pixels between one line's glyphs and the next line

private:
    struct Align {
        float x = 0.5f, y = 0.5f; // 0 left/top, 1 right/bottom
    };
    static bool ParseAlignment(std::string_view name, Align& out);
    void DrawLine(FrameBuffer& target, std::string_view line, int x, int y, Colour c) const;
    int LineWidth(std::string_view line) const;
    int Advance() const;
};
