#include "enemies/ChangeDirection.hpp"

#include "enemies/ICanChangeDirection.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void ChangeDirection::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("obj", obj);
}

void ChangeDirection::Start() { entity = obj ? obj->GetComponent<ICanChangeDirection>() : nullptr; }

void ChangeDirection::Run()
{
    // The enemy may have been stomped since the first frame.
    if (entity && obj) entity->ChangeDirection(true, 0);
}

} // namespace QV
