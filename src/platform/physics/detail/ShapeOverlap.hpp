#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

// Exact overlap tests on the shapes as drawn: polygons without Box2D's skin
// radius, so queries agree with ray casts and with Collider::bounds.
class ShapeOverlap {
public:
    static constexpr float kTouch = 10 * b2_epsilon; // units; closer counts as overlapping

    // The fixture's shape as it is drawn (the proxy points into the fixture).
    static void CoreProxy(const b2Fixture& f, int child, b2DistanceProxy& out);
    static bool Test(const b2Fixture& f, int child, const b2DistanceProxy& shape, const b2Transform& where);
    static bool Test(const b2Fixture& a, int childA, const b2Fixture& b, int childB);
};
