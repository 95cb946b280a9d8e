/*
 * Turns its object about z each frame, scaled by the frame time so that the rate does not depend
 * on the frame rate.
 */
#include "motion/RotateObject.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace QV {

void RotateObject::Fields(FieldVisitor& v) { v("axisSpeed", axisSpeed); }

void RotateObject::Update()
{
    Transform& t = transform();
    t.SetLocalRotation(t.localRotation() + axisSpeed.z * Time::deltaTime());
}

} // namespace QV
