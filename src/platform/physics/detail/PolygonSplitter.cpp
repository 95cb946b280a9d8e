/*
 * Turns an outline into convex, counter-clockwise pieces. Split drops needless points, fixes the
 * winding, and returns the polygon whole if it is convex and small enough; otherwise EarClip cuts
 * off one triangle at a time. The winding has to be settled first, because the convexity and ear
 * tests read a positive turn as an outward corner.
 */
#include "platform/physics/detail/PolygonSplitter.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
// Twice the signed area of triangle abc; positive when counter-clockwise.
float Turn(Vector2 a, Vector2 b, Vector2 c) { return Cross(b - a, c - b); }

float SignedArea(const std::vector<Vector2>& p)
{
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
    return twice * 0.5f;
}

bool Inside(Vector2 q, Vector2 a, Vector2 b, Vector2 c)
{
    // Points on an edge count as inside, so they block an ear too.
    return Turn(a, b, q) >= 0 && Turn(b, c, q) >= 0 && Turn(c, a, q) >= 0;
}
} // namespace

void PolygonSplitter::Clean(std::vector<Vector2>& p)
{
    // Removing a point gives its neighbours a new corner, so passes repeat until one removes
    // nothing.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vector2 prev = p[(i + p.size() - 1) % p.size()];
            Vector2 next = p[(i + 1) % p.size()];
            bool weld = Vector2::Distance(prev, p[i]) < kWeldDistance;
            // The turn is also near zero for a spike that doubles back on itself, so those go as
            // well.
            bool flat = std::fabs(Turn(prev, p[i], next)) < kMinArea;
            if (weld || flat) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
}

bool PolygonSplitter::IsConvex(const std::vector<Vector2>& p)
{
    for (size_t i = 0; i < p.size(); ++i)
        if (Turn(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

bool PolygonSplitter::EarClip(const std::vector<Vector2>& p, std::vector<std::vector<Vector2>>& pieces)
{
    std::vector<size_t> ring(p.size());
    std::iota(ring.begin(), ring.end(), size_t{0});
    while (ring.size() >= 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size() && !clipped; ++i) {
            size_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
            Vector2 a = p[ia], b = p[ib], c = p[ic];
            float twice = Turn(a, b, c);
            // The last three points skip both tests, so the loop can finish; a flat remainder is
            // dropped by the area check.
            if (twice <= 0 && ring.size() > 3) continue; // a reflex corner is no ear
            bool blocked = std::any_of(ring.begin(), ring.end(), [&](size_t k) {
                return k != ia && k != ib && k != ic && Inside(p[k], a, b, c);
            });
            if (blocked && ring.size() > 3) continue;
            if (twice * 0.5f >= kMinArea) pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        // A full round without an ear means no further progress is possible; the triangles already
        // cut stay in pieces.
        if (!clipped) return false;
        if (ring.size() < 3) break;
    }
    return true;
}

bool PolygonSplitter::Split(std::vector<Vector2> polygon, std::vector<std::vector<Vector2>>& pieces)
{
    pieces.clear();
    Clean(polygon);
    if (polygon.size() < 3) return false;
    if (SignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    // Areas of opposite winding cancel, so an even figure of eight ends here.
    if (std::fabs(SignedArea(polygon)) < kMinArea) return false;
    if (IsConvex(polygon) && polygon.size() <= static_cast<size_t>(kMaxPieceVertices)) {
        pieces.push_back(std::move(polygon));
        return true;
    }
    return EarClip(polygon, pieces) && !pieces.empty();
}
