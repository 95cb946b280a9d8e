/*
 * Keeps a ground creature's velocity: Step() or Fall() updates it, Land() stops the fall, and
 * Displacement() scales it to one frame's move.
 */
#include "enemies/Walker.hpp"

#include "motion/Controller2D.hpp"
#include "platform/core/FieldVisitor.hpp"

namespace QV {

void Walker::WalkerFields(FieldVisitor& v)
{
    v("speed", speed);
    v("direction", direction);
    v("gravity", gravity);
    v("velocity", velocity);
}

void Walker::Step(float dt)
{
    velocity.x = speed * static_cast<float>(direction);
    Fall(dt);
    Land();
}

void Walker::Fall(float dt) { velocity.y += gravity * dt; }

bool Walker::Land()
{
    // In the air, or without a controller, the fall speed is kept.
    if (!controller || !controller->collisions.below) return false;
    velocity.y = 0;
    if (direction != 0) return false;
    direction = -1;
    return true;
}

Vector3 Walker::Displacement(float dt) const { return Vector3(velocity.x * dt, velocity.y * dt, 0); }

} // namespace QV
