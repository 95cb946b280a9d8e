#pragma once
#include "motion/RaycastOrigins.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Bounds.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"

class BoxCollider;

// Casts rays from the edges of its object's box collider. The base of the
// character controller and of moving platforms.
class RaycastController : public Behaviour {
    SNW_COMPONENT(RaycastController)
public:
    LayerMask collisionMask;       // layers the rays can hit; 0 makes every ray miss
    float skinWidth = 0.05f;       // units the origins lie inside the collider
    int horizontalRayCount = 4;    // sideways rays, at least 2
    int verticalRayCount = 4;      // up or down rays, at least 2
    float horizontalRaySpacing = 0; // units between sideways rays, computed
    float verticalRaySpacing = 0;  // units between vertical rays, computed
    Ref<BoxCollider> collider;
    RaycastOrigins raycastOrigins;

    void Fields(FieldVisitor& v) override;

    // Looks up the box collider.
    void OnCreate() override;
    // Computes the ray spacing once; later size changes need CalculateRaySpacing.
    void Start() override;

    // From the collider's current bounds; raises ray counts below 2.
    void CalculateRaySpacing();
    void UpdateRaycastOrigins();

protected:
    // The collider's world bounds shrunk by skinWidth on every side; a point
    // at the object's position while it has no box collider.
    Bounds InsetBounds() const;
    void LookUpCollider();

    static constexpr int kMinRayCount = 2;
};
