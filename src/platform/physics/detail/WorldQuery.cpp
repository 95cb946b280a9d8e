#include "platform/physics/detail/WorldQuery.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/ShapeOverlap.hpp"

namespace {
const b2BroadPhase& BroadPhase(const b2World& world) { return world.GetContactManager().m_broadPhase; }

// The fixture's collider when queries may see it.
Collider* Visible(const b2Fixture& f, LayerMask mask)
{
    if (f.IsSensor()) return nullptr;
    Collider* c = ColliderOf(f);
    return mask.Contains(c->gameObject().layer()) ? c : nullptr;
}

RaycastHit InsideHit(Collider* c, Vector2 origin, Vector2 direction) { return {origin, -direction, 0, c}; }

// Visits the shapes along the ray; a shape holding the origin is a hit at 0.
template <class OnHit>
struct RayWalk {
    const b2BroadPhase& broadPhase;
    Vector2 origin;
    Vector2 direction;
    float length;
    LayerMask mask;
    OnHit onHit; // (hit) -> the fraction to clip the ray to, 0 to stop, -1 to go on unclipped

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId)
    {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        const b2Fixture& f = *proxy->fixture;
        Collider* c = Visible(f, mask);
        if (!c) return -1;
        if (f.TestPoint(ToB2(origin))) return onHit(InsideHit(c, origin, direction), 0.f);
        b2RayCastOutput out;
        if (!f.RayCast(&out, input, proxy->childIndex)) return -1;
        float d = out.fraction * length;
        return onHit(RaycastHit{origin + direction * d, ToVector2(out.normal), d, c}, out.fraction);
    }
};

template <class OnHit>
void Walk(const b2World& world, Vector2 origin, Vector2 direction, float distance, LayerMask mask, OnHit onHit)
{
    RayWalk<OnHit> walk{BroadPhase(world), origin, direction, distance, mask, onHit};
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + direction * distance);
    input.maxFraction = 1;
    BroadPhase(world).RayCast(&walk, input);
}

struct PointProbe {
    const b2BroadPhase& broadPhase;
    b2Vec2 point;
    LayerMask mask;
    Vector2 origin;
    Vector2 direction;
    bool firstOnly;
    std::vector<RaycastHit>& out;

    bool QueryCallback(int32 proxyId)
    {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        Collider* c = Visible(*proxy->fixture, mask);
        if (c && proxy->fixture->TestPoint(point)) out.push_back(InsideHit(c, origin, direction));
        return !(firstOnly && !out.empty());
    }
};

struct AreaProbe {
    const b2BroadPhase& broadPhase;
    const b2DistanceProxy& shape;
    const b2Transform& where;
    LayerMask mask;
    std::vector<Collider*>& out;

    bool QueryCallback(int32 proxyId)
    {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        Collider* c = Visible(*proxy->fixture, mask);
        if (c && std::find(out.begin(), out.end(), c) == out.end() &&
            ShapeOverlap::Test(*proxy->fixture, proxy->childIndex, shape, where))
            out.push_back(c);
        return true;
    }
};
} // namespace

void WorldQuery::Inside(const b2World& world, Vector2 origin, Vector2 direction, LayerMask mask,
                        std::vector<RaycastHit>& out, bool firstOnly)
{
    PointProbe probe{BroadPhase(world), ToB2(origin), mask, origin, direction, firstOnly, out};
    b2AABB box;
    box.lowerBound = ToB2(origin - Vector2{kPointProbe, kPointProbe});
    box.upperBound = ToB2(origin + Vector2{kPointProbe, kPointProbe});
    BroadPhase(world).Query(&probe, box);
}

RaycastHit WorldQuery::Raycast(const b2World& world, Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    if (distance <= 0) {
        std::vector<RaycastHit> inside;
        Inside(world, origin, direction, mask, inside, true);
        return inside.empty() ? RaycastHit{} : inside.front();
    }
    RaycastHit best;
    Walk(world, origin, direction, distance, mask, [&best](const RaycastHit& hit, float fraction) {
        best = hit;
        return fraction; // 0 (started inside) ends the walk
    });
    return best;
}

void WorldQuery::RaycastAll(const b2World& world, Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                            std::vector<RaycastHit>& out)
{
    out.clear();
    if (distance <= 0) return Inside(world, origin, direction, mask, out, false);
    Walk(world, origin, direction, distance, mask, [&out](const RaycastHit& hit, float) {
        out.push_back(hit);
        return 1.f; // keep the whole ray
    });
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // A collider of several pieces is reported once, at its nearest point.
    for (size_t i = 1; i < out.size();) {
        bool seen = std::any_of(out.begin(), out.begin() + static_cast<long>(i),
                                [&](const RaycastHit& h) { return h.collider == out[i].collider; });
        if (seen) out.erase(out.begin() + static_cast<long>(i));
        else ++i;
    }
}

void WorldQuery::Overlap(const b2World& world, const b2DistanceProxy& shape, const b2Transform& where,
                         const b2AABB& box, LayerMask mask, std::vector<Collider*>& out)
{
    AreaProbe probe{BroadPhase(world), shape, where, mask, out};
    BroadPhase(world).Query(&probe, box);
}
