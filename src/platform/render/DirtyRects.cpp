/*
 * Keeps a short list of rectangles that lie inside the frame and do not overlap. Add clips each
 * newcomer, absorbs those it overlaps and collapses a list grown too long. SetAll goes through
 * Add, while Scaled multiplies the stored result directly.
 */
#include "platform/render/DirtyRects.hpp"

#include <algorithm>

namespace {
DirtyRects::Rect Union(const DirtyRects::Rect& a, const DirtyRects::Rect& b)
{
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

bool Overlap(const DirtyRects::Rect& a, const DirtyRects::Rect& b)
{
    // Strict comparisons: rectangles that only share an edge, such as columns 0-4 and 4-8, stay
    // separate.
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
} // namespace

void DirtyRects::Add(Rect r, int width, int height)
{
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.right(), width), y1 = std::min(r.bottom(), height);
    if (x1 <= x0 || y1 <= y0) return;
    Rect clipped{x0, y0, x1 - x0, y1 - y0};
    // Overlapping rectangles are merged, so no pixel is uploaded twice.
    for (size_t i = 0; i < rects_.size();) {
        if (Overlap(rects_[i], clipped)) {
            clipped = Union(rects_[i], clipped);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            // The grown union may now reach rectangles already passed, so the scan restarts; each
            // restart follows an erase, so it ends.
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(clipped);
    if (rects_.size() > kMaxRects) {
        Rect all = rects_.front();
        for (const Rect& x : rects_) all = Union(all, x);
        rects_.assign(1, all);
    }
}

void DirtyRects::SetAll(int width, int height)
{
    rects_.clear();
    Add({0, 0, width, height}, width, height);
}

DirtyRects DirtyRects::Scaled(int scale) const
{
    DirtyRects out;
    for (const Rect& r : rects_) out.rects_.push_back({r.x * scale, r.y * scale, r.w * scale, r.h * scale});
    return out;
}
