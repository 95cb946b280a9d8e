#pragma once
#include <vector>

#include "platform/physics/Collider.hpp"

// A simple polygon, convex or not (split into convex pieces in the world).
// Scene field "points" is a flat list x0, y0, x1, y1, ...
class PolygonCollider final : public Collider {
    SNW_COMPONENT(PolygonCollider)
public:
    std::vector<Vector2> points; // local units, before offset and scale

    void SetPoints(std::vector<Vector2> newPoints);

    void Fields(FieldVisitor& v) override;
    Outline outline() const override;
};
