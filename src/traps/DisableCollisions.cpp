/*
 * Swaps the entering entity's collision mask for a default one; an entity without a Controller2D
 * is left alone.
 */
#include "traps/DisableCollisions.hpp"

#include "motion/Controller2D.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void DisableCollisions::Run()
{
    if (!collidingEntity) return;
    if (auto* controller = collidingEntity->GetComponent<Controller2D>()) controller->collisionMask = LayerMask();
}

} // namespace QV
