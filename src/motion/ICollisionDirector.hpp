#pragma once

struct RaycastHit;

// The behaviour on a controller's object that decides which ray hits count.
class ICollisionDirector {
public:
    virtual ~ICollisionDirector() = default;
    // Asked for every hit a ray meets, kept or not, inside Controller2D::Move.
    // May act on the hit (break, collect, kill); false makes the controller
    // behave as if the ray had missed that collider.
    virtual bool CollisionPreStep(const RaycastHit& hit) = 0;
};
