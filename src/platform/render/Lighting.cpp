/*
 * Dims a fully lit picture so that each logical pixel gets the brightest band any lamp gives it.
 * Begin sets the view and empties the lamps and cached shadings, Add collects the lamps that touch
 * the visible area, and Apply then shades an area one logical row at a time, with LightRow filling
 * in the row's levels. LevelAt answers for a single pixel from the same band edges and levels.
 * Apply is const but writes mutable scratch members, so calls on one object must not run at the
 * same time.
 */
#include "platform/render/Lighting.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/render/FrameBuffer.hpp"

namespace {
// Rounds toward minus infinity, so logical pixels left of or above the world's origin keep their
// full size. At scale 3, position -1 belongs to column -1, where plain division would give 0.
int FloorDiv(int a, int b) { return a / b - static_cast<int>(a % b != 0 && (a < 0) != (b < 0)); }

// The largest h with h * h <= n.
int Isqrt(long long n)
{
    if (n <= 0) return 0;
    // The floating-point root may be off after rounding; the two loops move it to the exact
    // answer.
    auto h = static_cast<long long>(std::sqrt(static_cast<double>(n)));
    while (h * h > n) --h;
    while ((h + 1) * (h + 1) <= n) ++h;
    return static_cast<int>(h);
}
} // namespace

void Lighting::Begin(Colour darkness, int scale, int viewLeft, int viewTop)
{
    darkness_ = darkness;
    scale_ = std::max(scale, 1);
    viewLeft_ = viewLeft;
    viewTop_ = viewTop;
    lamps_.clear();
    // A shading depends on the darkness, so those of the previous frame no longer hold.
    shadingKnown_.reset();
}

bool Lighting::Add(Lamp lamp, const DirtyRects::Rect& visible)
{
    // The radius is clamped first because it is the upper limit for the core.
    lamp.radius = std::clamp(lamp.radius, 0, kMaxRadius);
    lamp.core = std::clamp(lamp.core, 0, lamp.radius);
    lamp.rings = std::clamp(lamp.rings, 0, kMaxRings);
    if (lamp.rings == 0) lamp.core = lamp.radius; // no bands: all core
    const DirtyRects::Rect box = Box(lamp);
    if (box.right() <= visible.x || box.x >= visible.right() || box.bottom() <= visible.y || box.y >= visible.bottom())
        return false;
    lamps_.push_back(lamp);
    return true;
}

// Levels fall in equal steps and stop short of the dark: with 2 rings the bands get 255, 170 and
// 85.
int Lighting::BandLevel(const Lamp& lamp, int k) { return kFull * (lamp.rings + 1 - k) / (lamp.rings + 1); }

// Splits the distance from core to radius evenly, rounding down: core 10, radius 20 and 3 rings
// give edges 10, 13, 16 and 20. Zero rings is handled before the division.
int Lighting::BandEdge(const Lamp& lamp, int k)
{
    if (k == 0 || lamp.rings == 0) return k == 0 ? lamp.core : lamp.radius;
    return lamp.core + (lamp.radius - lamp.core) * k / lamp.rings;
}

DirtyRects::Rect Lighting::Box(const Lamp& lamp) const
{
    const int x = (lamp.x - lamp.radius) * scale_ - viewLeft_;
    const int y = (lamp.y - lamp.radius) * scale_ - viewTop_;
    // The extra 1 is the centre pixel itself: a radius of 2 spans 5 logical pixels.
    const int side = (2 * lamp.radius + 1) * scale_;
    return {x, y, side, side};
}

int Lighting::LevelAt(int x, int y) const
{
    const int column = FloorDiv(x + viewLeft_, scale_), row = FloorDiv(y + viewTop_, scale_);
    int best = 0;
    for (const Lamp& lamp : lamps_) {
        const long long dx = column - lamp.x, dy = row - lamp.y, d2 = dx * dx + dy * dy;
        // Edges do not shrink and levels fall as k grows, so the first band that contains the
        // pixel is the lamp's brightest there.
        for (int k = 0; k <= lamp.rings; ++k) {
            const long long edge = BandEdge(lamp, k);
            if (d2 <= edge * edge) {
                best = std::max(best, BandLevel(lamp, k));
                break;
            }
        }
    }
    return best;
}

Colour Lighting::Factor(int level) const
{
    const float t = static_cast<float>(std::clamp(level, 0, kFull)) / kFull;
    // A dark component of 0.4 at level 85 is a third of the way to white: 0.4 + 0.6 / 3 = 0.6.
    auto mix = [t](float dark) { return dark + (1 - dark) * t; };
    return {mix(darkness_.r), mix(darkness_.g), mix(darkness_.b), 1};
}

void Lighting::LightRow(const Lamp& lamp, int row, int firstColumn, bool alone) const
{
    const long long dy = row - lamp.y;
    const int count = static_cast<int>(levels_.size());
    // From the outermost band in: each band's span, less the one inside it.
    int innerLo = lamp.x + 1, innerHi = lamp.x; // empty
    // k runs from the core outward, so each wider span only adds the columns on either side of the
    // one before it. Bands too small to reach this row are skipped.
    for (int k = 0; k <= lamp.rings; ++k) {
        const long long edge = BandEdge(lamp, k);
        if (dy * dy > edge * edge) continue;
        // The farthest column still within the edge, matching the test in LevelAt: edge 5 at dy 3
        // gives 4.
        const int half = Isqrt(edge * edge - dy * dy);
        const int lo = lamp.x - half, hi = lamp.x + half;
        const auto level = static_cast<uint8_t>(BandLevel(lamp, k));
        auto raise = [&](int from, int to) { // inclusive columns
            from = std::max(from - firstColumn, 0);
            to = std::min(to - firstColumn, count - 1);
            if (from > to) return;
            const auto first = levels_.begin() + from, last = levels_.begin() + to + 1;
            // Alone on the row, the bands from the outermost in never meet a brighter level.
            if (alone)
                std::fill(first, last, level);
            else
                std::transform(first, last, first, [level](uint8_t l) { return std::max(l, level); });
        };
        if (innerLo > innerHi) {
            raise(lo, hi);
        } else {
            raise(lo, innerLo - 1);
            raise(innerHi + 1, hi);
        }
        innerLo = lo;
        innerHi = hi;
    }
}

void Lighting::Apply(FrameBuffer& target, DirtyRects::Rect area) const
{
    if (area.w <= 0 || area.h <= 0) return;
    const int firstColumn = FloorDiv(area.x + viewLeft_, scale_);
    // right() is exclusive, so the last pixel is one before it.
    const int lastColumn = FloorDiv(area.right() - 1 + viewLeft_, scale_);
    levels_.assign(static_cast<size_t>(lastColumn - firstColumn + 1), 0);
    near_.clear();
    for (const Lamp& lamp : lamps_) {
        const DirtyRects::Rect box = Box(lamp);
        if (box.x < area.right() && area.x < box.right() && box.y < area.bottom() && area.y < box.bottom())
            near_.push_back(&lamp);
    }
    for (int y = area.y; y < area.bottom();) {
        const int row = FloorDiv(y + viewTop_, scale_);
        // The first and last rows may be cut by the area. At scale 4 with viewTop_ 2, y 0 lies in
        // row 0, which ends at 2; the next row ends at 6.
        const int rowEnd = std::min(area.bottom(), (row + 1) * scale_ - viewTop_);
        std::fill(levels_.begin(), levels_.end(), uint8_t{0});
        const Lamp* only = nullptr;
        int covering = 0;
        for (const Lamp* lamp : near_)
            if (std::abs(row - lamp->y) <= lamp->radius) {
                ++covering;
                only = lamp;
            }
        // With no lamp covering the row, LightRow adds nothing and the whole row is shaded at
        // level 0.
        if (covering == 1) {
            LightRow(*only, row, firstColumn, true);
        } else {
            for (const Lamp* lamp : near_) LightRow(*lamp, row, firstColumn, false);
        }
        // One Shade per run of equal levels; the fully lit stay as drawn.
        for (size_t c = 0; c < levels_.size();) {
            size_t end = c + 1;
            while (end < levels_.size() && levels_[end] == levels_[c]) ++end;
            if (levels_[c] != kFull) {
                const int x0 = std::max(area.x, (firstColumn + static_cast<int>(c)) * scale_ - viewLeft_);
                const int x1 = std::min(area.right(), (firstColumn + static_cast<int>(end)) * scale_ - viewLeft_);
                const size_t level = levels_[c];
                if (!shadingKnown_[level]) {
                    shadings_[level] = FrameBuffer::MakeShading(Factor(levels_[c]));
                    shadingKnown_.set(level);
                }
                target.Shade(x0, y, x1 - x0, rowEnd - y, shadings_[level]);
            }
            c = end;
        }
        y = rowEnd;
    }
}
