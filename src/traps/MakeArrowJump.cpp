#include "traps/MakeArrowJump.hpp"

#include "objects/CollectibleArrowController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void MakeArrowJump::Run()
{
    if (collidingEntity)
        if (auto* arrow = collidingEntity->GetComponent<CollectibleArrowController>()) arrow->velocity.y = kJumpSpeed;
    // The zone's object and collider stay; only the jump goes.
    engine().Destroy(*this);
}

} // namespace QV
