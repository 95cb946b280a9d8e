/*
 * Sends the entity that triggered it walking right, then destroys its own object.
 */
#include "enemies/ChangeDirectionRight.hpp"

#include "enemies/SetWalkingDirection.hpp"
#include "platform/core/Engine.hpp"

namespace QV {

void ChangeDirectionRight::Start()
{
    SetWalkingDirection(triggeringEntity.get(), kRight);
    engine().Destroy(gameObject());
}

} // namespace QV
