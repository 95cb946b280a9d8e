/*
 * Answers ray and overlap queries by visiting the grid's fixtures and handing the ones that pass
 * the layer mask to a small collector. Ray casts share Walk and differ in the collector:
 * KeepNearest shortens the walk with each closer hit, KeepAll lets it run to the end. Rays without
 * length go through Inside instead, which only asks which shapes hold the origin.
 */
#include "platform/physics/detail/WorldQuery.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/QueryGrid.hpp"
#include "platform/physics/detail/ShapeOverlap.hpp"

namespace {
// The fixture's collider when the mask lets queries see it.
Collider* Visible(const b2Fixture& f, LayerMask mask)
{
    Collider* c = ColliderOf(f);
    return mask.Contains(c->gameObject().layer()) ? c : nullptr;
}

// The origin lies inside the shape, so there is no surface point to report: the hit sits at the
// origin and its normal faces back along the ray.
RaycastHit InsideHit(Collider* c, Vector2 origin, Vector2 direction) { return {origin, -direction, 0, c}; }

// Meets the shapes along the ray; one holding the origin is a hit at 0.
// keep(hit, fraction) takes what it wants; Limit() is how far the walk must go.
template <class Keep>
struct RayWalk {
    Vector2 origin;
    Vector2 direction;
    float length;
    LayerMask mask;
    Keep keep;
    b2RayCastInput input;

    float Limit() const { return keep.Limit(); }
    void operator()(const b2Fixture& f, bool inFirstCell)
    {
        Collider* c = Visible(f, mask);
        if (!c) return;
        // Box2D's ray cast reports nothing when it starts inside a shape, hence the point test.
        // Such a shape reaches into the cell of the origin, so later cells can skip it. Fraction
        // -1 ranks ahead of each ray hit, whose fraction is at least 0.
        if (inFirstCell && f.TestPoint(input.p1)) return keep(InsideHit(c, origin, direction), -1.f);
        // Nothing beyond the collector's limit is of use: after a nearest hit at 0.4 the next
        // shape is only tested up to 0.4.
        input.maxFraction = std::min(1.f, keep.Limit());
        b2RayCastOutput out;
        // The fraction is relative to the whole segment, so 0.25 on a ray of length 8 is a hit 2
        // units from the origin.
        if (f.RayCast(&out, input, 0))
            keep(RaycastHit{origin + direction * (out.fraction * length), ToVector2(out.normal), out.fraction * length, c},
                 out.fraction);
    }
};

template <class Keep>
void Walk(QueryGrid& grid, Vector2 origin, Vector2 direction, float distance, LayerMask mask, Keep& keep)
{
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + direction * distance);
    input.maxFraction = 1;
    // Keep& makes the walk hold a reference, so the hits end up in the caller's collector and not
    // in a copy.
    RayWalk<Keep&> walk{origin, direction, distance, mask, keep, input};
    grid.WalkSegment(input.p1, input.p2, walk);
}

struct KeepNearest {
    RaycastHit best;
    float fraction = 1; // -1 once the origin was found inside: nothing comes closer
    float Limit() const { return fraction; }
    void operator()(const RaycastHit& hit, float f)
    {
        // An equal fraction loses, so of two shapes holding the origin the first one met stays.
        if (f >= fraction) return;
        best = hit;
        fraction = f;
    }
};

// keep(hit) for each shape holding the origin.
template <class Keep>
void Inside(QueryGrid& grid, Vector2 origin, Vector2 direction, LayerMask mask, Keep&& keep)
{
    b2AABB box;
    box.lowerBound = ToB2(origin - Vector2{WorldQuery::kPointProbe, WorldQuery::kPointProbe});
    box.upperBound = ToB2(origin + Vector2{WorldQuery::kPointProbe, WorldQuery::kPointProbe});
    grid.ForEachInBox(box, [&](const b2Fixture& f) {
        Collider* c = Visible(f, mask);
        if (c && f.TestPoint(ToB2(origin))) keep(InsideHit(c, origin, direction));
    });
}

// Nearest first, equal distances in the order met; no scratch memory, and the lists are short.
void SortByDistance(std::vector<RaycastHit>& hits)
{
    for (size_t i = 1; i < hits.size(); ++i)
        for (size_t j = i; j > 0 && hits[j - 1].distance > hits[j].distance; --j) std::swap(hits[j - 1], hits[j]);
}

struct KeepAll {
    std::vector<RaycastHit>& out;
    // Each hit is wanted, so the walk is never cut short.
    float Limit() const { return 1; }
    void operator()(const RaycastHit& hit, float) { out.push_back(hit); }
};
} // namespace

RaycastHit WorldQuery::Raycast(QueryGrid& grid, Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    KeepNearest nearest;
    if (distance <= 0) {
        Inside(grid, origin, direction, mask, [&](const RaycastHit& h) { nearest(h, -1); });
        // Without a hit this is still the default RaycastHit.
        return nearest.best;
    }
    Walk(grid, origin, direction, distance, mask, nearest);
    return nearest.best;
}

void WorldQuery::RaycastAll(QueryGrid& grid, Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                            std::vector<RaycastHit>& out)
{
    out.clear();
    if (distance <= 0) return Inside(grid, origin, direction, mask, [&](const RaycastHit& h) { out.push_back(h); });
    KeepAll all{out};
    Walk(grid, origin, direction, distance, mask, all);
    SortByDistance(out);
    // A collider of several pieces is reported once, at its nearest point.
    for (size_t i = 1; i < out.size();) {
        // The list is sorted, so the first entry of a collider is its nearest. Hits A at 1, B at 2
        // and A at 3 end as A at 1 and B at 2. After an erase, i stays put because the next hit
        // has moved into its place.
        bool seen = std::any_of(out.begin(), out.begin() + static_cast<long>(i),
                                [&](const RaycastHit& h) { return h.collider == out[i].collider; });
        if (seen) out.erase(out.begin() + static_cast<long>(i));
        else ++i;
    }
}

void WorldQuery::Overlap(QueryGrid& grid, const b2DistanceProxy& shape, const b2Transform& where, const b2AABB& box,
                         LayerMask mask, std::vector<Collider*>& out)
{
    grid.ForEachInBox(box, [&](const b2Fixture& f) {
        Collider* c = Visible(f, mask);
        // The find runs before the costlier shape test and keeps a collider of several pieces from
        // being added twice. `out` is not cleared here, so colliders already in it are skipped as
        // well.
        if (c && std::find(out.begin(), out.end(), c) == out.end() && ShapeOverlap::Test(f, 0, shape, where))
            out.push_back(c);
    });
}
