/*
 * Passes the direction, with flip off, to the entity's ICanChangeDirection component; a null
 * entity is ignored.
 */
#include "enemies/SetWalkingDirection.hpp"

#include "enemies/ICanChangeDirection.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void SetWalkingDirection(SceneObject* entity, int direction)
{
    if (!entity) return;
    if (auto* turner = entity->GetComponent<ICanChangeDirection>()) turner->ChangeDirection(false, direction);
}

} // namespace QV
