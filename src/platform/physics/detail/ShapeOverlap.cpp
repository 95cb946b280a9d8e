/*
 * Measures the gap between two placed shapes with b2Distance and compares it with kTouch; the
 * fixture pair version turns its second fixture into a proxy and forwards to the other Test.
 */
#include "platform/physics/detail/ShapeOverlap.hpp"

void ShapeOverlap::CoreProxy(const b2Fixture& f, int child, b2DistanceProxy& out)
{
    const b2Shape* s = f.GetShape();
    if (s->GetType() == b2Shape::e_polygon) {
        auto* poly = static_cast<const b2PolygonShape*>(s);
        out.Set(poly->m_vertices, poly->m_count, 0);
    } else {
        out.Set(s, child);
    }
}

bool ShapeOverlap::Test(const b2Fixture& f, int child, const b2DistanceProxy& shape, const b2Transform& where)
{
    b2DistanceInput in;
    CoreProxy(f, child, in.proxyA);
    in.proxyB = shape;
    in.transformA = f.GetBody()->GetTransform();
    in.transformB = where;
    // Circles keep their radius in the proxy and are measured from the rim; polygons were given
    // radius 0 above.
    in.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache first; a count of 0 means no earlier simplex to start from.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < kTouch;
}

bool ShapeOverlap::Test(const b2Fixture& a, int childA, const b2Fixture& b, int childB)
{
    b2DistanceProxy pb;
    CoreProxy(b, childB, pb);
    return Test(a, childA, pb, b.GetBody()->GetTransform());
}
