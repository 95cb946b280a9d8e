#include "platform/render/FrameBuffer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/render/Pixel.hpp"

namespace {
constexpr int MaxPngScale = 16; // a bigger screenshot is almost certainly a mistake
constexpr uint32_t Opaque = 255;

// x / 255 rounded, exact for x <= 255 * 255.
inline uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

struct TintMul {
    uint32_t r, g, b, a; // 0..256, so a multiply and a shift replace a divide
};

TintMul MakeTint(Colour c)
{
    auto widen = [](uint32_t byte) { return byte + (byte >> 7); };
    return {widen(Pixel::ToByte(c.r)), widen(Pixel::ToByte(c.g)), widen(Pixel::ToByte(c.b)), widen(Pixel::ToByte(c.a))};
}

inline uint32_t ApplyTint(uint32_t p, TintMul t)
{
    return Pixel::Make((Pixel::R(p) * t.r) >> 8, (Pixel::G(p) * t.g) >> 8, (Pixel::B(p) * t.b) >> 8,
                       (Pixel::A(p) * t.a) >> 8);
}

// Straight-alpha "over" for a destination that is itself see-through; rare,
// so it may divide.
uint32_t BlendOverTranslucent(uint32_t src, uint32_t dst)
{
    uint32_t sa = Pixel::A(src);
    uint32_t da = Div255(Pixel::A(dst) * (Opaque - sa));
    uint32_t outA = sa + da;
    if (outA == 0) return Pixel::Transparent;
    auto mix = [&](uint32_t s, uint32_t d) { return (s * sa + d * da + outA / 2) / outA; };
    return Pixel::Make(mix(Pixel::R(src), Pixel::R(dst)), mix(Pixel::G(src), Pixel::G(dst)),
                       mix(Pixel::B(src), Pixel::B(dst)), outA);
}

// src has 0 < alpha < 255. Red and blue travel together in one integer: each
// product fits in 16 bits, so the two never touch; /255 is rounded exactly.
inline uint32_t BlendOver(uint32_t src, uint32_t dst)
{
    if (Pixel::A(dst) != Opaque) return BlendOverTranslucent(src, dst);
    constexpr uint32_t RedBlue = 0x00FF00FF, Green = 0x0000FF00;
    uint32_t a = Pixel::A(src);
    uint32_t ia = Opaque - a;
    uint32_t rb = (src & RedBlue) * a + (dst & RedBlue) * ia + 0x00800080;
    rb = ((rb + ((rb >> 8) & RedBlue)) >> 8) & RedBlue;
    uint32_t g = (src & Green) * a + (dst & Green) * ia + 0x00008000;
    g = ((g + (g >> 8)) >> 8) & Green;
    return (Opaque << 24) | rb | g;
}

inline void Put(uint32_t p, uint32_t& dst)
{
    uint32_t a = Pixel::A(p);
    if (a == 0) return;
    dst = a == Opaque ? p : BlendOver(p, dst);
}

// The inner loop of all sprite drawing: one row, source walked by step (+1 or -1).
template <bool Tinted>
void BlitSpan(const uint32_t* src, int step, uint32_t* dst, int count, TintMul tint)
{
    for (int i = 0; i < count; ++i, src += step) {
        uint32_t p = *src;
        if (Pixel::A(p) == 0) continue;
        if constexpr (Tinted) p = ApplyTint(p, tint);
        Put(p, dst[i]);
    }
}

bool IsWellFormed(const Sprite& s)
{
    return s.width > 0 && s.height > 0 && s.pixels.size() >= static_cast<size_t>(s.width) * s.height;
}
} // namespace

FrameBuffer::FrameBuffer(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, Pixel::Make(0, 0, 0))
{
}

void FrameBuffer::Clear(Colour colour) { std::fill(pixels_.begin(), pixels_.end(), Pixel::Pack(colour)); }

FrameBuffer::Rect FrameBuffer::ClipToBuffer(Rect r) const
{
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, width_), y1 = std::min(r.y + r.h, height_);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void FrameBuffer::Blit(const Sprite& s, Rect src, int x, int y, bool flipX, bool flipY, Colour tint)
{
    Rect d = ClipToBuffer({x, y, src.w, src.h});
    if (d.w == 0 || d.h == 0) return;
    TintMul t = MakeTint(tint);
    if (t.a == 0) return;
    bool tinted = tint != Colour::White();
    int u0 = d.x - x; // first visible column of the region
    int step = flipX ? -1 : 1;
    int srcX = src.x + (flipX ? src.w - 1 - u0 : u0);
    for (int j = 0; j < d.h; ++j) {
        int v = d.y - y + j;
        int srcY = src.y + (flipY ? src.h - 1 - v : v);
        const uint32_t* sp = s.pixels.data() + static_cast<size_t>(srcY) * s.width + srcX;
        uint32_t* dp = pixels_.data() + static_cast<size_t>(d.y + j) * width_ + d.x;
        if (tinted)
            BlitSpan<true>(sp, step, dp, d.w, t);
        else
            BlitSpan<false>(sp, step, dp, d.w, t);
    }
}

void FrameBuffer::DrawSprite(const Sprite& sprite, int x, int y, bool flipX, bool flipY, Colour tint)
{
    if (!IsWellFormed(sprite)) return;
    Blit(sprite, {0, 0, sprite.width, sprite.height}, x, y, flipX, flipY, tint);
}

void FrameBuffer::Tile(const Sprite& s, Rect src, Rect dst, Colour tint)
{
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    Rect c = ClipToBuffer(dst);
    if (c.w == 0 || c.h == 0) return;
    // Start at the first tile that reaches the visible part, not at the far-off corner.
    int firstX = dst.x + (c.x - dst.x) / src.w * src.w;
    int firstY = dst.y + (c.y - dst.y) / src.h * src.h;
    for (int ty = firstY; ty < c.y + c.h; ty += src.h) {
        int h = std::min(src.h, dst.y + dst.h - ty);
        for (int tx = firstX; tx < c.x + c.w; tx += src.w) {
            int w = std::min(src.w, dst.x + dst.w - tx);
            Blit(s, {src.x, src.y, w, h}, tx, ty, false, false, tint);
        }
    }
}

void FrameBuffer::DrawSpriteTiled(const Sprite& sprite, int x, int y, int w, int h, Colour tint)
{
    if (!IsWellFormed(sprite)) return;
    Tile(sprite, {0, 0, sprite.width, sprite.height}, {x, y, w, h}, tint);
}

void FrameBuffer::DrawSpriteScaled(const Sprite& sprite, int x, int y, int w, int h, bool flipX, Colour tint)
{
    if (!IsWellFormed(sprite) || w <= 0 || h <= 0) return;
    Rect d = ClipToBuffer({x, y, w, h});
    TintMul t = MakeTint(tint);
    bool tinted = tint != Colour::White();
    for (int j = 0; j < d.h; ++j) {
        int sy = (d.y - y + j) * sprite.height / h;
        uint32_t* dp = pixels_.data() + static_cast<size_t>(d.y + j) * width_ + d.x;
        for (int i = 0; i < d.w; ++i) {
            int sx = (d.x - x + i) * sprite.width / w;
            if (flipX) sx = sprite.width - 1 - sx;
            uint32_t p = sprite.At(sx, sy);
            if (Pixel::A(p) == 0) continue;
            Put(tinted ? ApplyTint(p, t) : p, dp[i]);
        }
    }
}

void FrameBuffer::DrawSpriteRotated(const Sprite& sprite, float pivotX, float pivotY, float degrees, float scale,
                                    bool flipX, bool flipY, Colour tint)
{
    if (!IsWellFormed(sprite) || scale <= 0) return;
    const float rad = degrees * 0.017453292f;
    const float c = std::cos(rad), s = std::sin(rad);
    // The pivot in sprite pixels, from the top-left, y down.
    const float px = sprite.pivot.x * sprite.width, py = (1 - sprite.pivot.y) * sprite.height;
    // Every buffer pixel the turned sprite can reach: within its farthest corner's distance.
    const float reach = std::hypot(std::max(px, sprite.width - px), std::max(py, sprite.height - py)) * scale + 1;
    Rect d = ClipToBuffer({static_cast<int>(std::floor(pivotX - reach)), static_cast<int>(std::floor(pivotY - reach)),
                           static_cast<int>(2 * reach) + 2, static_cast<int>(2 * reach) + 2});
    TintMul t = MakeTint(tint);
    const bool tinted = tint != Colour::White();
    for (int j = 0; j < d.h; ++j) {
        uint32_t* dp = pixels_.data() + static_cast<size_t>(d.y + j) * width_ + d.x;
        const float dy = (d.y + j + 0.5f - pivotY) / scale;
        for (int i = 0; i < d.w; ++i) {
            const float dx = (d.x + i + 0.5f - pivotX) / scale;
            // Screen y runs down, so turning back by -degrees reads: x' = x c - y s, y' = x s + y c with y flipped.
            const float lx = dx * c - dy * s;
            const float ly = dx * s + dy * c;
            int sx = static_cast<int>(std::floor(px + lx));
            int sy = static_cast<int>(std::floor(py + ly));
            if (sx < 0 || sy < 0 || sx >= sprite.width || sy >= sprite.height) continue;
            if (flipX) sx = sprite.width - 1 - sx;
            if (flipY) sy = sprite.height - 1 - sy;
            uint32_t p = sprite.At(sx, sy);
            if (Pixel::A(p) == 0) continue;
            Put(tinted ? ApplyTint(p, t) : p, dp[i]);
        }
    }
}

void FrameBuffer::DrawNineSlice(const Sprite& sprite, int x, int y, int w, int h, int border, Colour tint)
{
    if (!IsWellFormed(sprite) || w <= 0 || h <= 0) return;
    int b = std::clamp(border, 0, std::min({sprite.width / 2, sprite.height / 2, w / 2, h / 2}));
    int srcCol[4] = {0, b, sprite.width - b, sprite.width};
    int srcRow[4] = {0, b, sprite.height - b, sprite.height};
    int dstCol[4] = {x, x + b, x + w - b, x + w};
    int dstRow[4] = {y, y + b, y + h - b, y + h};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Tile(sprite, {srcCol[c], srcRow[r], srcCol[c + 1] - srcCol[c], srcRow[r + 1] - srcRow[r]},
                 {dstCol[c], dstRow[r], dstCol[c + 1] - dstCol[c], dstRow[r + 1] - dstRow[r]}, tint);
}

void FrameBuffer::FillRect(int x, int y, int w, int h, Colour colour)
{
    if (w <= 0 || h <= 0) return;
    Rect d = ClipToBuffer({x, y, w, h});
    uint32_t p = Pixel::Pack(colour);
    if (Pixel::A(p) == 0) return;
    for (int j = 0; j < d.h; ++j) {
        uint32_t* row = pixels_.data() + static_cast<size_t>(d.y + j) * width_ + d.x;
        if (Pixel::A(p) == Opaque)
            std::fill(row, row + d.w, p);
        else
            for (int i = 0; i < d.w; ++i) row[i] = BlendOver(p, row[i]);
    }
}

Colour FrameBuffer::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Colour::Clear();
    return Pixel::Unpack(pixels_[static_cast<size_t>(y) * width_ + x]);
}

Sprite FrameBuffer::ToSprite(std::string name) const
{
    Sprite sprite;
    sprite.name = std::move(name);
    sprite.width = width_;
    sprite.height = height_;
    sprite.pixels = pixels_;
    return sprite;
}

bool FrameBuffer::SavePng(const std::string& path, int scale) const
{
    if (scale < 1 || scale > MaxPngScale || width_ == 0 || height_ == 0) {
        Log::Error(path + ": cannot save a " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " screenshot at scale " + std::to_string(scale));
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width_ * scale, height_ * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(path + ": cannot make an image surface: " + SDL_GetError());
        return false;
    }
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * surface->pitch);
        const uint32_t* src = pixels_.data() + static_cast<size_t>(y / scale) * width_;
        for (int x = 0; x < surface->w; ++x) row[x] = src[x / scale];
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error(path + ": cannot write the PNG: " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}
