/*
 * Works out where a box-shaped object's rays start and how far apart they stand. Spacing is
 * computed at Start and again on request, while the corner origins hold only until the object
 * moves, so UpdateRaycastOrigins must run before rays are cast from a new position.
 */
#include "motion/RaycastController.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/physics/BoxCollider.hpp"

void RaycastController::Fields(FieldVisitor& v)
{
    v("collisionMask", collisionMask);
    v("skinWidth", skinWidth);
    v("horizontalRayCount", horizontalRayCount);
    v("verticalRayCount", verticalRayCount);
}

void RaycastController::OnCreate() { LookUpCollider(); }

void RaycastController::Start() { CalculateRaySpacing(); }

void RaycastController::LookUpCollider() { collider = gameObject().GetComponent<BoxCollider>(); }

Bounds RaycastController::InsetBounds() const
{
    if (!collider) {
        // Both corners are the same point, so the size and the spacings come out as 0.
        Vector2 p = transform().position().xy();
        return {p, p};
    }
    Bounds b = collider->bounds();
    b.Expand(-skinWidth);
    return b;
}

void RaycastController::CalculateRaySpacing()
{
    if (!collider) LookUpCollider();
    Bounds b = InsetBounds();
    // The counts are raised first, since a count of 1 would divide by zero below.
    horizontalRayCount = std::max(horizontalRayCount, kMinRayCount);
    verticalRayCount = std::max(verticalRayCount, kMinRayCount);
    // Sideways rays are stacked up the height, and n rays leave n - 1 gaps: 4 rays over 0.9 units
    // stand 0.3 apart.
    horizontalRaySpacing = b.size().y / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = b.size().x / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::UpdateRaycastOrigins()
{
    if (!collider) LookUpCollider();
    Bounds b = InsetBounds();
    raycastOrigins.bottomLeft = {b.min.x, b.min.y};
    raycastOrigins.bottomRight = {b.max.x, b.min.y};
    raycastOrigins.topLeft = {b.min.x, b.max.y};
    raycastOrigins.topRight = {b.max.x, b.max.y};
}
