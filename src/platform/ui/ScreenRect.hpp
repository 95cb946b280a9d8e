#pragma once
#include <algorithm>
#include <cmath>

#include "platform/core/Vector2.hpp"
#include "platform/render/RenderMetrics.hpp"

// A rectangle of the user interface in logical pixels: origin at the top-left
// of the screen, y growing downward, like pointer positions and the frame.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr bool operator==(const ScreenRect&) const = default;

    constexpr float xMax() const { return x + w; }
    constexpr float yMax() const { return y + h; }
    constexpr Vector2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr bool Inside(const ScreenRect& outer) const
    {
        return x >= outer.x && y >= outer.y && xMax() <= outer.xMax() && yMax() <= outer.yMax();
    }
    ScreenRect Intersect(const ScreenRect& o) const
    {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
    }
    constexpr ScreenRect Offset(Vector2 d) const { return {x + d.x, y + d.y, w, h}; }

    // Whole pixels: edges are floored so touching rectangles never overlap or gap.
    struct Pixels {
        int x, y, w, h;
    };
    Pixels Snap() const
    {
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        int x1 = static_cast<int>(std::floor(xMax())), y1 = static_cast<int>(std::floor(yMax()));
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // The whole logical screen, which a canvas covers.
    static constexpr ScreenRect Screen()
    {
        return {0, 0, static_cast<float>(RenderMetrics::LogicalWidth), static_cast<float>(RenderMetrics::LogicalHeight)};
    }
};
