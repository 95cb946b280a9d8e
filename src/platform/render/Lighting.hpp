#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/core/Colour.hpp"
#include "platform/render/DirtyRects.hpp"
#include "platform/render/FrameBuffer.hpp"

// The light of one frame of a dark world. The world is drawn twice where
// lamps shine: once darkened everywhere (multiplied by `darkness`), and,
// inside each lamp's box, fully lit and then dimmed here pixel by pixel to
// the brightest band any lamp gives it. Bands are whole logical pixels on
// the world's grid, so the rings step like the art does and stay put on the
// world while the view scrolls by window pixels.
class Lighting {
public:
    // A lamp in logical pixels from the world's origin, y growing downward.
    struct Lamp {
        int x = 0, y = 0;  // the centre pixel
        int radius = 0;    // the outer edge of the outermost band
        int core = 0;      // fully lit out to here
        int rings = 0;     // bands between the core and the radius
    };
    static constexpr int kFull = 255;         // light level of a lamp's core; 0 is the dark
    static constexpr int kMaxRings = 16;      // bands a lamp may have
    static constexpr int kMaxRadius = 2048;   // logical pixels: a lamp as large as eight screens

    // A new frame: `scale` target pixels per logical pixel, the view's
    // top-left corner (viewLeft, viewTop) in target pixels from the world's origin.
    void Begin(Colour darkness, int scale, int viewLeft, int viewTop);
    // Clamped to the limits above; kept only when its box touches `visible`
    // (target pixels), which it says.
    bool Add(Lamp lamp, const DirtyRects::Rect& visible);
    const std::vector<Lamp>& lamps() const { return lamps_; }
    Colour darkness() const { return darkness_; }

    // The target pixels a lamp can light.
    DirtyRects::Rect Box(const Lamp& lamp) const;
    // The light level, 0..kFull, of the target pixel (x, y).
    int LevelAt(int x, int y) const;
    // What multiplies a colour at that level: the darkness at 0, white at kFull.
    Colour Factor(int level) const;
    // Dims every pixel of `area` (target pixels, drawn fully lit) to its level.
    void Apply(FrameBuffer& target, DirtyRects::Rect area) const;

private:
    // Level of band `k` of a lamp (0 is the core).
    static int BandLevel(const Lamp& lamp, int k);
    // Outer edge of band `k`, logical pixels.
    static int BandEdge(const Lamp& lamp, int k);
    // Raises `levels_` (logical columns from `firstColumn`) to what the lamp
    // gives logical row `row`; `alone`: no other lamp lights the row.
    void LightRow(const Lamp& lamp, int row, int firstColumn, bool alone) const;

    Colour darkness_ = Colour::White();
    int scale_ = 1;
    int viewLeft_ = 0, viewTop_ = 0;
    std::vector<Lamp> lamps_;
    mutable std::vector<uint8_t> levels_; // one logical row's levels, reused
    mutable std::vector<const Lamp*> near_; // the lamps reaching the area being dimmed, reused
    // What each level multiplies by, worked out when first needed this frame.
    mutable std::array<FrameBuffer::Shading, kFull + 1> shadings_{};
    mutable std::bitset<kFull + 1> shadingKnown_;
};
