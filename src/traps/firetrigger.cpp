/*
 * Switches the flame object's active state from the trigger callbacks, for whatever collider
 * enters or leaves, and does nothing when no flame is set.
 */
#include "traps/firetrigger.hpp"

#include "platform/core/SceneObject.hpp"

namespace QV {

void firetrigger::Fields(FieldVisitor& v) { v("flame", flame); }

void firetrigger::Start()
{
    if (flame) flame->SetActive(false);
}

void firetrigger::OnTriggerEnter([[maybe_unused]] Collider& other)
{
    if (flame) flame->SetActive(true);
}

void firetrigger::OnTriggerLeave([[maybe_unused]] Collider& other)
{
    if (flame) flame->SetActive(false);
}

} // namespace QV
