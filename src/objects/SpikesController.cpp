#include "objects/SpikesController.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/physics/RigidBody.hpp"

namespace QV {

void SpikesController::Fields(FieldVisitor& v)
{
    v("angle", angle);
    v("fallDt", fallDt);
}

void SpikesController::Start() { body = gameObject().GetComponent<RigidBody>(); }

void SpikesController::MakeFall() { Invoke("DoMakeFall", fallDt, [this] { DoMakeFall(); }); }

void SpikesController::DoMakeFall()
{
    if (body) body->SetBodyType(RigidBody::BodyType::Dynamic);
}

} // namespace QV
