/*
 * Stores a box as two corners and works out centre, size and extents from them on each call. The
 * tests and Encapsulate rely on min not exceeding max on either axis.
 */
#pragma once
#include <algorithm>

#include "platform/core/Vector2.hpp"

// An axis-aligned box in world units.
struct Bounds {
    Vector2 min;
    Vector2 max;

    static Bounds FromCenter(Vector2 c, Vector2 size) { return {c - size * 0.5f, c + size * 0.5f}; }
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return size() * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Intersects(const Bounds& o) const
    {
        // Edges count, so boxes that merely touch intersect.
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
    void Expand(float amount)
    {
        // Each side moves by amount: a box 1 wide expanded by 0.5 becomes 2 wide.
        min -= Vector2{amount, amount};
        max += Vector2{amount, amount};
    }
    void Encapsulate(const Bounds& o)
    {
        min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y)};
        max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y)};
    }
};
