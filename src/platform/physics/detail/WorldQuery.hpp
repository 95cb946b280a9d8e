#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "platform/core/LayerMask.hpp"
#include "platform/physics/RaycastHit.hpp"

class QueryGrid;

// Ray casts and overlap tests on the query grid, skipping layers outside the
// mask (trigger fixtures are not in the grid).
class WorldQuery {
public:
    static constexpr float kPointProbe = 1e-4f; // units; half size of the box that finds shapes around a point

    // `direction` is a unit vector, `distance` finite and not negative. The
    // walk that finds the hits also finds the shapes holding the origin.
    static RaycastHit Raycast(QueryGrid& grid, Vector2 origin, Vector2 direction, float distance, LayerMask mask);
    static void RaycastAll(QueryGrid& grid, Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit>& out);
    // Colliders whose shape overlaps `shape` placed at `where`; `box` bounds it.
    static void Overlap(QueryGrid& grid, const b2DistanceProxy& shape, const b2Transform& where, const b2AABB& box,
                        LayerMask mask, std::vector<Collider*>& out);
};
