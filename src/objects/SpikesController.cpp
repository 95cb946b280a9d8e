/*
 * Lets spikes drop after a delay: MakeFall waits fallDt, then DoMakeFall turns the body found in
 * Start dynamic, which hands the motion to physics.
 */
#include "objects/SpikesController.hpp"

#include "import/Record.hpp"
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

bool SpikesController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    // Element 3 is the editor's own.
    Record r(serializedData, error);
    // The angle is read only after the placement succeeded; either failure fails the import.
    return r.Place(transform()) && r.Float(4, 1, angle);
}

} // namespace QV
