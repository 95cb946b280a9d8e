#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Colour.hpp"
#include "platform/render/DirtyRects.hpp"
#include "platform/render/Sprite.hpp"

// The software screen the game draws into: 32-bit pixels packed 0xAARRGGBB
// (see Pixel.hpp), row-major from the top-left, y growing downward. Every
// draw call clips to the buffer and alpha-blends with straight alpha.
// A tint multiplies each sprite pixel (white leaves it unchanged; its alpha fades it).
class FrameBuffer {
public:
    FrameBuffer(int width, int height);

    // Sets every pixel inside the clip rectangle (the whole buffer unless one is set).
    void Clear(Colour colour);
    // Drawing and Clear touch only pixels inside this rectangle until ResetClip:
    // a kept picture redrawn where it changed.
    void SetClip(int x, int y, int w, int h);
    void ResetClip();
    // The rectangle drawing is clipped to: the whole buffer when none is set.
    DirtyRects::Rect Clip() const;
    // (x, y) is where the sprite's top-left pixel lands.
    void DrawSprite(const Sprite& sprite, int x, int y, bool flipX = false, bool flipY = false,
                    Colour tint = Colour::White());
    // Repeats the sprite from the rectangle's top-left corner to fill it.
    void DrawSpriteTiled(const Sprite& sprite, int x, int y, int w, int h, Colour tint = Colour::White());
    // Nearest-neighbour stretch to w x h, for UI.
    void DrawSpriteScaled(const Sprite& sprite, int x, int y, int w, int h, bool flipX = false,
                          Colour tint = Colour::White());
    // Turned by `degrees` (counter-clockwise, as in the world) about the
    // sprite's pivot, which lands on (pivotX, pivotY); nearest-neighbour, each
    // sprite pixel `scale` buffer pixels large.
    void DrawSpriteRotated(const Sprite& sprite, float pivotX, float pivotY, float degrees, float scale = 1,
                           bool flipX = false, bool flipY = false, Colour tint = Colour::White());
    // Panels and bubbles: corners of border pixels kept as drawn, edges and
    // middle tiled to fill w x h.
    void DrawNineSlice(const Sprite& sprite, int x, int y, int w, int h, int border, Colour tint = Colour::White());
    void FillRect(int x, int y, int w, int h, Colour colour);
    // Multiplies the red, green and blue of every pixel of the rectangle (inside
    // the clip) by `factor`'s, rounded as a tint is; alpha stays: darkness.
    void Shade(int x, int y, int w, int h, Colour factor);
    // The same factor worked out once, for callers that shade many runs with it.
    struct Shading {
        uint32_t r = 256, g = 256, b = 256; // 0..256: what a channel is multiplied by, over 256
    };
    static Shading MakeShading(Colour factor);
    void Shade(int x, int y, int w, int h, const Shading& shading);
    // A copy of `sprite` with `tint` applied as a tinted draw applies it, so
    // an opaque tint can be drawn once into a copy and then copied plainly.
    static Sprite Tinted(const Sprite& sprite, Colour tint);
    // One packed pixel with `tint` applied the same way.
    static uint32_t Tinted(uint32_t pixel, Colour tint);
    // The same with the colour already packed (see Pixel.hpp), for callers that fill many small rectangles.
    void FillRectPixel(int x, int y, int w, int h, uint32_t pixel);
    // A one-bit picture in one packed colour, for text: `rows` holds `height`
    // rows of `width` (at most 16) bits, bit i set = column i lit; each bit
    // is a scale x scale square, the top-left one at (x, y).
    void DrawBitRows(const uint16_t* rows, int width, int height, int x, int y, int scale, uint32_t pixel);

    // A picture drawn at a coarser grid (the HUD at logical pixels over a
    // world drawn at the window's) laid over this buffer from its top-left,
    // each of its pixels scale x scale large; its clear pixels leave this as it is.
    // Only layer rows from rowsFrom to rowsTo (exclusive) are looked at: the rest is clear.
    void DrawLayer(const FrameBuffer& layer, int scale, int rowsFrom = 0, int rowsTo = 1 << 30);

    const uint32_t* Pixels() const { return pixels_.data(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Colour::Clear() outside the buffer.
    Colour GetPixel(int x, int y) const;
    // A copy of the whole buffer as a sprite, for pictures drawn once and shown many times.
    Sprite ToSprite(std::string name = "") const;
    // Writes a PNG, each pixel scale x scale large; logs and returns false on failure.
    bool SavePng(const std::string& path, int scale = 1) const;

private:
    // Wide enough that a position plus a size never overflows, whatever ints
    // the callers pass: everything is clipped in this type first.
    using Coord = long long;
    struct Rect {
        Coord x, y, w, h;
    };
    void Blit(const Sprite& sprite, Rect src, Coord x, Coord y, bool flipX, bool flipY, Colour tint);
    void Tile(const Sprite& sprite, Rect src, Rect dst, Colour tint);
    Rect ClipToBuffer(Rect r) const;

    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    Rect clip_{0, 0, 0, 0};
    bool clipped_ = false;
    // Every pixel is opaque (cleared with an opaque colour, and drawing over
    // opaque pixels keeps them so): blending can skip the see-through case.
    bool opaque_ = true;
};
