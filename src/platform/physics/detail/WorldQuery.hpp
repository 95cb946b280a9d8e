#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "platform/core/LayerMask.hpp"
#include "platform/physics/RaycastHit.hpp"

// Ray casts and overlap tests straight on Box2D's broad-phase, skipping
// trigger fixtures and layers outside the mask.
class WorldQuery {
public:
    static constexpr float kPointProbe = 1e-4f; // units; half size of the box that finds shapes around a point

    // `direction` is a unit vector, `distance` finite and not negative. One
    // pass over the tree finds the shapes holding the origin as well.
    static RaycastHit Raycast(const b2World& world, Vector2 origin, Vector2 direction, float distance, LayerMask mask);
    static void RaycastAll(const b2World& world, Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit>& out);
    // Colliders whose shape overlaps `shape` placed at `where`; `box` bounds it.
    static void Overlap(const b2World& world, const b2DistanceProxy& shape, const b2Transform& where,
                        const b2AABB& box, LayerMask mask, std::vector<Collider*>& out);

private:
    static void Inside(const b2World& world, Vector2 origin, Vector2 direction, LayerMask mask,
                       std::vector<RaycastHit>& out, bool firstOnly);
};
