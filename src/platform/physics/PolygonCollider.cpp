/*
 * Keeps a polygon's corner points, converts them to and from the flat number list used by field
 * visitors, and lends them to the base collider as an outline.
 */
#include "platform/physics/PolygonCollider.hpp"

#include "platform/core/Log.hpp"

void PolygonCollider::SetPoints(std::vector<Vector2> newPoints)
{
    // Writing to the public points directly skips the rebuild that follows here.
    points = std::move(newPoints);
    Rebuild();
}

void PolygonCollider::Fields(FieldVisitor& v)
{
    Collider::Fields(v);
    std::vector<float> flat;
    flat.reserve(points.size() * 2);
    for (Vector2 p : points) {
        flat.push_back(p.x);
        flat.push_back(p.y);
    }
    v("points", flat);
    if (flat.size() % 2 != 0)
        Log::Warning("PolygonCollider: 'points' holds an odd count of numbers (" + std::to_string(flat.size()) +
                     "); the last one is ignored");
    points.clear();
    // The bound i + 1 < size leaves out an unpaired last number: 5 numbers give 2 points.
    for (size_t i = 0; i + 1 < flat.size(); i += 2) points.push_back({flat[i], flat[i + 1]});
}

Collider::Outline PolygonCollider::outline() const
{
    Outline o;
    o.kind = Outline::Kind::Polygon;
    // The outline borrows the vector, so it must not outlive this collider.
    o.points = &points;
    return o;
}
