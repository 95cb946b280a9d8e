/*
 * Sends the entity that triggered it walking left, then destroys its own object.
 */
#include "enemies/ChangeDirectionLeft.hpp"

#include "enemies/SetWalkingDirection.hpp"
#include "platform/core/Engine.hpp"

namespace QV {

void ChangeDirectionLeft::Start()
{
    SetWalkingDirection(triggeringEntity.get(), kLeft);
    engine().Destroy(gameObject());
}

} // namespace QV
