#include "platform/render/FrameBuffer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/render/Pixel.hpp"

namespace {
constexpr int MaxPngScale = 16; // a bigger screenshot is almost certainly a mistake
constexpr uint32_t Opaque = 255;
constexpr double kFarPixels = 1e12; // far past any buffer, well inside FrameBuffer::Coord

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
    if (Pixel::A(dst) == 0) return src; // the first paint on a clear layer
    uint32_t sa = Pixel::A(src);
    uint32_t da = Div255(Pixel::A(dst) * (Opaque - sa));
    uint32_t outA = sa + da;
    if (outA == 0) return Pixel::Transparent;
    auto mix = [&](uint32_t s, uint32_t d) { return (s * sa + d * da + outA / 2) / outA; };
    return Pixel::Make(mix(Pixel::R(src), Pixel::R(dst)), mix(Pixel::G(src), Pixel::G(dst)),
                       mix(Pixel::B(src), Pixel::B(dst)), outA);
}

constexpr uint32_t RedBlue = 0x00FF00FF, Green = 0x0000FF00;
constexpr uint32_t RedBlueHalf = 0x00800080, GreenHalf = 0x00008000; // rounding

// `srcTimesA` is a colour's red-blue or green part times its alpha, plus the
// rounding half; the destination part is weighed by `ia` (255 - alpha). Red
// and blue travel together in one integer: each product fits in 16 bits, so
// the two never touch; /255 is rounded exactly, so alpha 255 gives the source
// and alpha 0 the destination unchanged.
inline uint32_t MixOpaque(uint32_t srcRbTimesA, uint32_t srcGTimesA, uint32_t dst, uint32_t ia)
{
    uint32_t rb = srcRbTimesA + (dst & RedBlue) * ia;
    rb = ((rb + ((rb >> 8) & RedBlue)) >> 8) & RedBlue;
    uint32_t g = srcGTimesA + (dst & Green) * ia;
    g = ((g + (g >> 8)) >> 8) & Green;
    return (Opaque << 24) | rb | g;
}

// "Over" onto an opaque destination.
inline uint32_t BlendOverOpaque(uint32_t src, uint32_t dst)
{
    const uint32_t a = Pixel::A(src);
    return MixOpaque((src & RedBlue) * a + RedBlueHalf, (src & Green) * a + GreenHalf, dst, Opaque - a);
}

inline uint32_t BlendOver(uint32_t src, uint32_t dst)
{
    if (Pixel::A(dst) != Opaque) return BlendOverTranslucent(src, dst);
    return BlendOverOpaque(src, dst);
}

// One pixel over the destination; `OpaqueDst` when every destination pixel is opaque.
template <bool OpaqueDst>
inline void Put(uint32_t p, uint32_t& dst)
{
    uint32_t a = Pixel::A(p);
    if (a == 0) return;
    if (a == Opaque)
        dst = p;
    else
        dst = OpaqueDst ? BlendOverOpaque(p, dst) : BlendOver(p, dst);
}

// The inner loop of all sprite drawing: one row, source walked by step (+1 or -1).
template <bool Tinted, bool OpaqueDst>
void BlitSpan(const uint32_t* src, int step, uint32_t* dst, int count, TintMul tint)
{
    for (int i = 0; i < count; ++i, src += step) {
        uint32_t p = *src;
        if (Pixel::A(p) == 0) continue;
        if constexpr (Tinted) p = ApplyTint(p, tint);
        Put<OpaqueDst>(p, dst[i]);
    }
}

// Pixel art is mostly fully opaque or fully clear, so four pixels are looked
// at together: all opaque is one copy, all clear is nothing, a mix goes pixel by pixel.
void BlitSpanPlain(const uint32_t* src, uint32_t* dst, int count)
{
    constexpr uint64_t kAlphas = 0xFF000000FF000000ull; // the alpha bytes of two pixels
    constexpr int kGroup = 4;                           // pixels
    int i = 0;
    for (; i + kGroup <= count; i += kGroup) {
        uint64_t lo, hi;
        std::memcpy(&lo, src + i, sizeof lo);
        std::memcpy(&hi, src + i + 2, sizeof hi);
        if ((lo & hi & kAlphas) == kAlphas) {
            std::memcpy(dst + i, src + i, kGroup * sizeof(uint32_t));
        } else if (((lo | hi) & kAlphas) != 0) {
            for (int k = i; k < i + kGroup; ++k) Put<true>(src[k], dst[k]);
        }
    }
    for (; i < count; ++i) Put<true>(src[i], dst[i]);
}

// Every pixel of the row set to `p`, written four at a time. Plain stores keep
// the frame in the cache for the drawing that follows (a library copy this
// large may bypass the cache).
using Pixels4 = uint32_t __attribute__((vector_size(16)));

void FillRow(uint32_t* row, size_t count, uint32_t p)
{
    const Pixels4 four = {p, p, p, p};
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::memcpy(row + i, &four, sizeof four);
        std::memcpy(row + i + 4, &four, sizeof four);
    }
    for (; i < count; ++i) row[i] = p;
}

// A see-through colour over a row of opaque pixels. Four pixels at a time,
// each channel in a 16-bit lane: colour * a + pixel * (255 - a) + 128 is at
// most 65153 and the exact /255 below stays under 65536, so nothing spills.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));
constexpr int kPixelsPerVector = 4;

void BlendRowOpaque(uint32_t* row, int count, uint32_t colour)
{
    const uint32_t a = Pixel::A(colour);
    const uint32_t ia = Opaque - a;
    Lanes16 base{}, weight{};
    for (int lane = 0; lane < 16; ++lane) {
        // Lanes in memory order: blue, green, red, alpha of each pixel on a little-endian machine.
        const int byte = lane % 4;
        const int shift = (std::endian::native == std::endian::little ? byte : 3 - byte) * 8;
        const bool alpha = shift == 24;
        base[lane] = static_cast<uint16_t>(alpha ? Opaque * Opaque + 128 : ((colour >> shift) & 255) * a + 128);
        weight[lane] = static_cast<uint16_t>(alpha ? 0 : ia);
    }
    int i = 0;
    for (; i + kPixelsPerVector <= count; i += kPixelsPerVector) {
        Bytes16 bytes;
        std::memcpy(&bytes, row + i, sizeof bytes);
        Lanes16 x = base + __builtin_convertvector(bytes, Lanes16) * weight;
        x = (x + (x >> 8)) >> 8;
        bytes = __builtin_convertvector(x, Bytes16);
        std::memcpy(row + i, &bytes, sizeof bytes);
    }
    const uint32_t rbTimesA = (colour & RedBlue) * a + RedBlueHalf;
    const uint32_t gTimesA = (colour & Green) * a + GreenHalf;
    for (; i < count; ++i) row[i] = MixOpaque(rbTimesA, gTimesA, row[i], ia);
}

// Each channel times its 0..256 factor, shifted down: the tint's rounding,
// four pixels at a time in 16-bit lanes (255 * 256 fits).
void ShadeRow(uint32_t* row, int count, const Lanes16& factor, TintMul t)
{
    int i = 0;
    for (; i + kPixelsPerVector <= count; i += kPixelsPerVector) {
        Bytes16 bytes;
        std::memcpy(&bytes, row + i, sizeof bytes);
        const Lanes16 x = (__builtin_convertvector(bytes, Lanes16) * factor) >> 8;
        bytes = __builtin_convertvector(x, Bytes16);
        std::memcpy(row + i, &bytes, sizeof bytes);
    }
    const TintMul keepAlpha{t.r, t.g, t.b, 256};
    for (; i < count; ++i) row[i] = ApplyTint(row[i], keepAlpha);
}

bool RegionIsOpaque(const Sprite& s, int x, int y, int w, int h)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (Pixel::A(s.At(i, j)) != Opaque) return false;
    return true;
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

void FrameBuffer::Clear(Colour colour)
{
    const uint32_t p = Pixel::Pack(colour);
    if (!clipped_) {
        opaque_ = Pixel::A(p) == Opaque;
        FillRow(pixels_.data(), pixels_.size(), p);
        return;
    }
    opaque_ = opaque_ && Pixel::A(p) == Opaque;
    for (Coord y = clip_.y; y < clip_.y + clip_.h; ++y)
        FillRow(pixels_.data() + static_cast<size_t>(y) * width_ + static_cast<size_t>(clip_.x), static_cast<size_t>(clip_.w), p);
}

void FrameBuffer::SetClip(int x, int y, int w, int h)
{
    clipped_ = false;
    clip_ = ClipToBuffer({x, y, w, h});
    clipped_ = true;
}

void FrameBuffer::ResetClip() { clipped_ = false; }

DirtyRects::Rect FrameBuffer::Clip() const
{
    if (!clipped_) return {0, 0, width_, height_};
    return {static_cast<int>(clip_.x), static_cast<int>(clip_.y), static_cast<int>(clip_.w), static_cast<int>(clip_.h)};
}

FrameBuffer::Shading FrameBuffer::MakeShading(Colour factor)
{
    const TintMul t = MakeTint(factor);
    return {t.r, t.g, t.b};
}

void FrameBuffer::Shade(int x, int y, int w, int h, Colour factor) { Shade(x, y, w, h, MakeShading(factor)); }

void FrameBuffer::Shade(int x, int y, int w, int h, const Shading& shading)
{
    const Rect d = ClipToBuffer({x, y, w, h});
    if (d.w == 0 || d.h == 0) return;
    const TintMul t{shading.r, shading.g, shading.b, 256};
    // Lanes in memory order: blue, green, red, alpha of each pixel on a little-endian machine.
    const bool little = std::endian::native == std::endian::little;
    const auto r = static_cast<uint16_t>(t.r), g = static_cast<uint16_t>(t.g), b = static_cast<uint16_t>(t.b);
    constexpr uint16_t a = 256;
    const Lanes16 factor = little ? Lanes16{b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a}
                                  : Lanes16{a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b};
    for (Coord row = d.y; row < d.y + d.h; ++row)
        ShadeRow(pixels_.data() + static_cast<size_t>(row) * width_ + static_cast<size_t>(d.x), static_cast<int>(d.w),
                 factor, t);
}

uint32_t FrameBuffer::Tinted(uint32_t pixel, Colour tint) { return ApplyTint(pixel, MakeTint(tint)); }

Sprite FrameBuffer::Tinted(const Sprite& sprite, Colour tint)
{
    Sprite out = sprite;
    if (tint == Colour::White()) return out;
    const TintMul t = MakeTint(tint);
    for (uint32_t& p : out.pixels)
        if (Pixel::A(p) != 0) p = ApplyTint(p, t);
    return out;
}

FrameBuffer::Rect FrameBuffer::ClipToBuffer(Rect r) const
{
    Coord x0 = std::max<Coord>(r.x, 0), y0 = std::max<Coord>(r.y, 0);
    Coord x1 = std::min<Coord>(r.x + r.w, width_), y1 = std::min<Coord>(r.y + r.h, height_);
    if (clipped_) {
        x0 = std::max(x0, clip_.x);
        y0 = std::max(y0, clip_.y);
        x1 = std::min(x1, clip_.x + clip_.w);
        y1 = std::min(y1, clip_.y + clip_.h);
    }
    return {x0, y0, std::max<Coord>(x1 - x0, 0), std::max<Coord>(y1 - y0, 0)};
}

void FrameBuffer::Blit(const Sprite& s, Rect src, Coord x, Coord y, bool flipX, bool flipY, Colour tint)
{
    const Rect d = ClipToBuffer({x, y, src.w, src.h});
    if (d.w == 0 || d.h == 0) return;
    const bool tinted = tint != Colour::White();
    const TintMul t = tinted ? MakeTint(tint) : TintMul{256, 256, 256, 256};
    if (t.a == 0) return;
    // From here on every value lies inside the buffer or the sprite.
    const int w = static_cast<int>(d.w);
    const int u0 = static_cast<int>(d.x - x); // first visible column of the region
    const int step = flipX ? -1 : 1;
    const int srcX = static_cast<int>(src.x + (flipX ? src.w - 1 - u0 : u0));
    for (int j = 0; j < d.h; ++j) {
        const Coord v = d.y - y + j;
        const int srcY = static_cast<int>(src.y + (flipY ? src.h - 1 - v : v));
        const uint32_t* sp = s.pixels.data() + static_cast<size_t>(srcY) * s.width + srcX;
        uint32_t* dp = pixels_.data() + static_cast<size_t>(d.y + j) * width_ + d.x;
        if (!opaque_)
            tinted ? BlitSpan<true, false>(sp, step, dp, w, t) : BlitSpan<false, false>(sp, step, dp, w, t);
        else if (tinted)
            BlitSpan<true, true>(sp, step, dp, w, t);
        else if (step == 1)
            BlitSpanPlain(sp, dp, w);
        else
            BlitSpan<false, true>(sp, step, dp, w, t);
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
    const Rect c = ClipToBuffer(dst);
    if (c.w == 0 || c.h == 0) return;
    // Start at the first tile that reaches the visible part, not at the far-off corner.
    const Coord firstX = dst.x + (c.x - dst.x) / src.w * src.w;
    const Coord firstY = dst.y + (c.y - dst.y) / src.h * src.h;
    if (tint == Colour::White() && c.h > src.h &&
        RegionIsOpaque(s, static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h))) {
        // An opaque tile covers what is under it, so every row from one tile
        // below the top of the visible part repeats the row one tile higher:
        // draw the tiles down to there, copy the rest.
        const Coord copyFrom = c.y + src.h;
        for (Coord ty = firstY; ty < copyFrom; ty += src.h) {
            const Coord h = std::min(src.h, dst.y + dst.h - ty);
            for (Coord tx = firstX; tx < c.x + c.w; tx += src.w)
                Blit(s, {src.x, src.y, std::min(src.w, dst.x + dst.w - tx), h}, tx, ty, false, false, tint);
        }
        for (Coord y = copyFrom; y < c.y + c.h; ++y) {
            uint32_t* row = pixels_.data() + static_cast<size_t>(y) * width_ + c.x;
            std::memcpy(row, row - static_cast<size_t>(src.h) * width_, static_cast<size_t>(c.w) * sizeof(uint32_t));
        }
        return;
    }
    for (Coord ty = firstY; ty < c.y + c.h; ty += src.h) {
        const Coord h = std::min(src.h, dst.y + dst.h - ty);
        for (Coord tx = firstX; tx < c.x + c.w; tx += src.w)
            Blit(s, {src.x, src.y, std::min(src.w, dst.x + dst.w - tx), h}, tx, ty, false, false, tint);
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
    const Rect d = ClipToBuffer({x, y, w, h});
    const TintMul t = MakeTint(tint);
    const bool tinted = tint != Colour::White();
    for (Coord j = 0; j < d.h; ++j) {
        // Offsets into a huge rectangle times the sprite's size need the wide type too.
        const int sy = static_cast<int>((d.y - y + j) * sprite.height / h);
        uint32_t* dp = pixels_.data() + static_cast<size_t>(d.y + j) * width_ + d.x;
        for (Coord i = 0; i < d.w; ++i) {
            int sx = static_cast<int>((d.x - x + i) * sprite.width / w);
            if (flipX) sx = sprite.width - 1 - sx;
            uint32_t p = sprite.At(sx, sy);
            if (Pixel::A(p) == 0) continue;
            Put<false>(tinted ? ApplyTint(p, t) : p, dp[i]);
        }
    }
}

void FrameBuffer::DrawSpriteRotated(const Sprite& sprite, float pivotX, float pivotY, float degrees, float scale,
                                    bool flipX, bool flipY, Colour tint)
{
    if (!IsWellFormed(sprite) || !(scale > 0)) return;
    if (!std::isfinite(pivotX) || !std::isfinite(pivotY) || !std::isfinite(degrees) || !std::isfinite(scale)) return;
    const float rad = degrees * 0.017453292f;
    const float c = std::cos(rad), s = std::sin(rad);
    // The pivot in sprite pixels, from the top-left, y down.
    const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
    const float px = sprite.pivot.x * w, py = (1 - sprite.pivot.y) * h;
    // Every buffer pixel the turned sprite can reach: within its farthest corner's distance.
    const double reach = std::hypot(std::max(px, w - px), std::max(py, h - py)) * double{scale} + 1;
    // Far-off or huge values are clamped before they become integers, whose range they may leave.
    const auto toCoord = [](double v) { return static_cast<Coord>(std::clamp(v, -kFarPixels, kFarPixels)); };
    const Rect d = ClipToBuffer({toCoord(std::floor(pivotX - reach)), toCoord(std::floor(pivotY - reach)),
                                 toCoord(2 * reach + 2), toCoord(2 * reach + 2)});
    TintMul t = MakeTint(tint);
    const bool tinted = tint != Colour::White();
    for (Coord j = 0; j < d.h; ++j) {
        uint32_t* dp = pixels_.data() + static_cast<size_t>(d.y + j) * width_ + d.x;
        const float dy = (static_cast<float>(d.y + j) + 0.5f - pivotY) / scale;
        for (Coord i = 0; i < d.w; ++i) {
            const float dx = (static_cast<float>(d.x + i) + 0.5f - pivotX) / scale;
            // Screen y runs down, so turning back by -degrees reads: x' = x c - y s, y' = x s + y c with y flipped.
            const float lx = dx * c - dy * s;
            const float ly = dx * s + dy * c;
            const float fx = std::floor(px + lx), fy = std::floor(py + ly);
            // Checked as floats: a value outside the sprite may be outside int too.
            if (!(fx >= 0 && fy >= 0 && fx < w && fy < h)) continue;
            int sx = static_cast<int>(fx);
            int sy = static_cast<int>(fy);
            if (flipX) sx = sprite.width - 1 - sx;
            if (flipY) sy = sprite.height - 1 - sy;
            uint32_t p = sprite.At(sx, sy);
            if (Pixel::A(p) == 0) continue;
            Put<false>(tinted ? ApplyTint(p, t) : p, dp[i]);
        }
    }
}

void FrameBuffer::DrawNineSlice(const Sprite& sprite, int x, int y, int w, int h, int border, Colour tint)
{
    if (!IsWellFormed(sprite) || w <= 0 || h <= 0) return;
    const int b = std::clamp(border, 0, std::min({sprite.width / 2, sprite.height / 2, w / 2, h / 2}));
    const Coord srcCol[4] = {0, b, sprite.width - b, sprite.width};
    const Coord srcRow[4] = {0, b, sprite.height - b, sprite.height};
    const Coord dstCol[4] = {x, Coord{x} + b, Coord{x} + w - b, Coord{x} + w};
    const Coord dstRow[4] = {y, Coord{y} + b, Coord{y} + h - b, Coord{y} + h};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Tile(sprite, {srcCol[c], srcRow[r], srcCol[c + 1] - srcCol[c], srcRow[r + 1] - srcRow[r]},
                 {dstCol[c], dstRow[r], dstCol[c + 1] - dstCol[c], dstRow[r + 1] - dstRow[r]}, tint);
}

void FrameBuffer::FillRect(int x, int y, int w, int h, Colour colour) { FillRectPixel(x, y, w, h, Pixel::Pack(colour)); }

void FrameBuffer::FillRectPixel(int x, int y, int w, int h, uint32_t p)
{
    if (w <= 0 || h <= 0 || Pixel::A(p) == 0) return;
    const Rect d = ClipToBuffer({x, y, w, h});
    const int dw = static_cast<int>(d.w);
    for (Coord j = 0; j < d.h; ++j) {
        uint32_t* row = pixels_.data() + static_cast<size_t>(d.y + j) * width_ + d.x;
        if (Pixel::A(p) == Opaque)
            FillRow(row, static_cast<size_t>(dw), p);
        else if (opaque_)
            BlendRowOpaque(row, dw, p);
        else
            for (int i = 0; i < d.w; ++i) row[i] = BlendOver(p, row[i]);
    }
}

void FrameBuffer::DrawLayer(const FrameBuffer& layer, int scale, int rowsFrom, int rowsTo)
{
    if (scale < 1) return;
    constexpr int kGroup = 8; // pixels looked at together: most of a HUD layer is clear
    // The clip, in layer pixels (it is kept on whole layer pixels by its callers).
    const Rect c = ClipToBuffer({0, 0, width_, height_});
    const int from = std::max(rowsFrom, static_cast<int>(c.y / scale));
    const int left = static_cast<int>(c.x / scale);
    const int w = std::min<int>(layer.width_, static_cast<int>((c.x + c.w) / scale));
    const int h = std::min({layer.height_, static_cast<int>((c.y + c.h) / scale), rowsTo});
    for (int ly = from; ly < h; ++ly) {
        const uint32_t* in = layer.pixels_.data() + static_cast<size_t>(ly) * layer.width_;
        uint32_t* out = pixels_.data() + static_cast<size_t>(ly) * scale * width_;
        for (int lx = left; lx < w;) {
            if (lx + kGroup <= w) {
                uint64_t words[kGroup / 2];
                std::memcpy(words, in + lx, sizeof words);
                if ((words[0] | words[1] | words[2] | words[3]) == 0) {
                    lx += kGroup;
                    continue;
                }
            }
            const uint32_t p = in[lx];
            if (Pixel::A(p) == 0) {
                ++lx;
                continue;
            }
            // Panels are runs of one colour: each run is one fill or blend per row.
            int run = 1;
            while (lx + run < w && in[lx + run] == p) ++run;
            const int count = run * scale;
            for (int k = 0; k < scale; ++k) {
                uint32_t* row = out + static_cast<size_t>(k) * width_ + static_cast<size_t>(lx) * scale;
                if (Pixel::A(p) == Opaque)
                    FillRow(row, static_cast<size_t>(count), p);
                else if (opaque_)
                    BlendRowOpaque(row, count, p);
                else
                    for (int i = 0; i < count; ++i) row[i] = BlendOver(p, row[i]);
            }
            lx += run;
        }
    }
}

void FrameBuffer::DrawBitRows(const uint16_t* rows, int width, int height, int x, int y, int scale, uint32_t p)
{
    constexpr int kMaxBits = 16;
    if (scale < 1 || width < 1 || height < 1 || width > kMaxBits || Pixel::A(p) == 0) return;
    const Rect box = ClipToBuffer({x, y, Coord{width} * scale, Coord{height} * scale});
    if (box.w == 0 || box.h == 0) return;
    const bool opaque = Pixel::A(p) == Opaque;
    const Coord left = box.x, right = box.x + box.w; // visible columns
    for (Coord py = box.y; py < box.y + box.h; ++py) {
        uint32_t bits = rows[(py - y) / scale];
        uint32_t* line = pixels_.data() + static_cast<size_t>(py) * width_;
        // Each run of lit bits is one span of the line, cut to the visible columns.
        for (int col = 0; bits != 0;) {
            if (!(bits & 1)) {
                ++col;
                bits >>= 1;
                continue;
            }
            int run = 0;
            for (; bits & 1; bits >>= 1) ++run;
            const Coord from = std::max(left, Coord{x} + Coord{col} * scale);
            const Coord to = std::min(right, Coord{x} + Coord{col + run} * scale);
            for (Coord px = from; px < to; ++px)
                line[px] = opaque ? p : opaque_ ? BlendOverOpaque(p, line[px]) : BlendOver(p, line[px]);
            col += run;
        }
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
