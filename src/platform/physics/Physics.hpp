#pragma once
#include <vector>

#include "platform/core/LayerMask.hpp"
#include "platform/physics/RaycastHit.hpp"

class Collider;
class PhysicsWorld;

// Queries and settings of the current engine's physics world. Queries skip
// trigger colliders and colliders out of the world; a mask of 0 matches
// nothing. Without a PhysicsWorld every query misses.
class Physics {
public:
    static constexpr float kLongestRay = 1000; // units; longer or non-finite lengths are cut to this

    // The nearest hit within `distance` of `origin` along `direction`. A ray
    // that starts inside a collider hits it at distance 0, normal = -direction.
    static RaycastHit Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask);
    // Every collider on the ray once, nearest first; `out` is cleared and reused.
    static void RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit>& out);
    // Colliders overlapping the box with corners a and b.
    static std::vector<Collider*> OverlapArea(Vector2 a, Vector2 b, LayerMask mask = LayerMask::Everything());
    static std::vector<Collider*> OverlapCircle(Vector2 centre, float radius, LayerMask mask = LayerMask::Everything());

    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    static void SetGravity(Vector2 g);
    static Vector2 gravity();
    // All layer pairs collide, except the layer "Trigger", which collides with nothing.
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static bool GetLayerCollision(int layerA, int layerB);

    // The current engine's world, or null.
    static PhysicsWorld* World();

private:
    friend class PhysicsWorld;
    static void Forget(const PhysicsWorld& world);
};
