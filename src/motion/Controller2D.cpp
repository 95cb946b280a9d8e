/*
 * Moves an object by a displacement that ray casts shorten to fit the colliders around it. Move
 * clears the last results, bends the displacement along a descending slope, limits it sideways and
 * then vertically, applies it, and finally reports the hits. The passes edit the same vector in
 * turn, so their order matters. An optional director on the same object can refuse hits, which
 * then neither block nor get reported; other components listen through ReportTo.
 */
#include "motion/Controller2D.hpp"

#include <cmath>

#include "motion/ICollisionDirector.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Physics.hpp"

Controller2D::Controller2D()
{
    raycastHitsInCurrentFrame.reserve(kKeptHitsCapacity);
    rayHits_.reserve(kRayHitsCapacity);
}

// Subscribes `onHit` with the listener as its owner. The controller must be on the listener's own
// object; otherwise an error is logged and the caller gets null, which it has to handle.
Controller2D* Controller2D::ReportTo(Behaviour& listener, std::function<void(const RaycastHit&)> onHit)
{
    Controller2D* controller = listener.gameObject().GetComponent<Controller2D>();
    if (!controller) {
        Log::Error(std::string(listener.TypeName()) + " \"" + listener.gameObject().name +
                   "\" has no Controller2D: it cannot move");
        return nullptr;
    }
    controller->onControllerCollidedEvent.Add(std::move(onHit), &listener);
    return controller;
}

void Controller2D::Fields(FieldVisitor& v)
{
    RaycastController::Fields(v);
    v("maxDescendAngle", maxDescendAngle);
    v("handleNoCollisions", handleNoCollisions);
}

void Controller2D::Start()
{
    RaycastController::Start();
    // Gives the sideways rays a direction even before the first horizontal movement.
    collisions.faceDir = 1;
    director_ = gameObject().GetComponent<ICollisionDirector>();
    // Stays null if the director is not a Component, and director() then answers as if there were
    // none.
    directorOwner_ = dynamic_cast<Component*>(director_);
}

ICollisionDirector* Controller2D::director() const { return directorOwner_ ? director_ : nullptr; }

void Controller2D::Move(Vector3 displacement, bool standingOnPlatform)
{
    Move(displacement, Vector2{0, 0}, standingOnPlatform);
}

void Controller2D::Move(Vector3 v, [[maybe_unused]] Vector2 input, bool standingOnPlatform)
{
    UpdateRaycastOrigins();
    collisions.Reset();
    collisions.velocityOld = v;
    raycastHitsInCurrentFrame.clear();

    // Skips the rays, so all contact flags stay false, even for an object standing on a platform,
    // and nothing is reported.
    if (handleNoCollisions) {
        transform().Translate(v);
        return;
    }
    if (v.x != 0) collisions.faceDir = static_cast<int>(Mathf::Sign(v.x));
    if (v.y < 0) DescendSlope(v);
    HorizontalCollisions(v);
    if (v.y != 0) VerticalCollisions(v);

    transform().Translate(v);
    // Set after the passes, because the vertical pass may find nothing below or not run at all.
    if (standingOnPlatform) collisions.below = true;
    ReportHits();
}

bool Controller2D::Accepts(const RaycastHit& hit) const
{
    ICollisionDirector* d = director();
    return !d || d->CollisionPreStep(hit);
}

void Controller2D::HorizontalCollisions(Vector3& v)
{
    const float d = static_cast<float>(collisions.faceDir);
    // The minimum of twice the skin lets an object that is barely moving, or still, notice a wall
    // beside it.
    float rayLength = std::fabs(v.x) < skinWidth ? 2 * skinWidth : std::fabs(v.x) + skinWidth;
    const Vector2 base = collisions.faceDir == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;

    for (int i = 0; i < horizontalRayCount; ++i) {
        Vector2 origin = base + Vector2{0, horizontalRaySpacing * static_cast<float>(i)};
        RaycastHit hit = Physics::Raycast(origin, {d, 0}, rayLength, collisionMask);
        if (!hit) continue;
        // A refused first hit hides whatever lies behind it on this ray.
        if (!Accepts(hit)) continue;
        // Started inside a collider: neither a wall nor a report.
        if (hit.distance <= 0) continue;

        raycastHitsInCurrentFrame.push_back(hit);
        // The skin is taken off the distance again. With a skin of 0.02 and v.x of 0.5 the ray is
        // 0.52 long; a hit at 0.3 leaves 0.28. A hit closer than the skin pushes the object back.
        v.x = (hit.distance - skinWidth) * d;
        // Later rays reach only this far, so a farther hit cannot lengthen the move again.
        rayLength = hit.distance;
        collisions.right = d > 0;
        collisions.left = d < 0;
    }
}

void Controller2D::VerticalCollisions(Vector3& v)
{
    const float d = Mathf::Sign(v.y);
    float rayLength = std::fabs(v.y) + skinWidth;
    const Vector2 base = d < 0 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;

    for (int i = 0; i < verticalRayCount; ++i) {
        // Cast from where the object will be after its sideways move, which is why the horizontal
        // pass must have corrected v.x already.
        Vector2 origin = base + Vector2{verticalRaySpacing * static_cast<float>(i) + v.x, 0};
        Physics::RaycastAll(origin, {0, d}, rayLength, collisionMask, rayHits_);

        // Every hit is shown to the director, also those past the nearest kept one.
        const RaycastHit* candidate = nullptr;
        for (const RaycastHit& hit : rayHits_) {
            if (!hit.collider || !Accepts(hit)) continue;
            if (!candidate || hit.distance < candidate->distance) candidate = &hit;
        }
        if (!candidate) continue;

        // Copied now, as the candidate points into rayHits_, which the next ray refills.
        raycastHitsInCurrentFrame.push_back(*candidate);
        v.y = (candidate->distance - skinWidth) * d;
        rayLength = candidate->distance;
        collisions.below = d < 0;
        collisions.above = d > 0;
    }
}

void Controller2D::DescendSlope(Vector3& v)
{
    const float dx = Mathf::Sign(v.x);
    // The trailing bottom corner: moving right down a slope, the left corner is the one nearest
    // the ground.
    const Vector2 origin = dx < 0 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    RaycastHit hit = Physics::Raycast(origin, {0, -1}, kSlopeRayLength, collisionMask);
    if (!hit) return;

    const float angle = Vector2::Angle(hit.normal, {0, 1});
    const float run = std::fabs(v.x);
    // The normal must lean the way the object moves, which means the ground falls away ahead; flat
    // ground and slopes that are too steep are left alone.
    const bool followable = angle != 0 && angle <= maxDescendAngle && Mathf::Sign(hit.normal.x) == dx;
    // The ground must be no farther below than the slope drops over this step: at 45 degrees and a
    // run of 0.1, at most 0.1 beyond the skin.
    if (!followable || hit.distance - skinWidth > std::tan(angle * Mathf::Deg2Rad) * run) return;

    // Keeps the speed along the slope: a run of 0.1 at 30 degrees becomes about 0.087 across and
    // 0.05 further down.
    v.x = std::cos(angle * Mathf::Deg2Rad) * run * dx;
    v.y -= std::sin(angle * Mathf::Deg2Rad) * run;
    collisions.slopeAngle = angle;
    collisions.descendingSlope = true;
    collisions.below = true;
}

// Runs after the object has moved, so handlers see its new position. Several rays may hit one
// collider, which is then reported once for each ray.
void Controller2D::ReportHits()
{
    if (!onControllerCollidedEvent.HasSubscribers()) return;
    // A handler may move this object again, which refills the list: read its
    // size before each call and hand out a copy.
    for (size_t i = 0; i < raycastHitsInCurrentFrame.size(); ++i) {
        RaycastHit hit = raycastHitsInCurrentFrame[i];
        onControllerCollidedEvent.Raise(hit);
    }
}
