/*
 * Counts ttl down by the frame time and destroys the object once it drops below zero.
 */
#include "objects/ExplosionController.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace QV {

void ExplosionController::Fields(FieldVisitor& v) { v("ttl", ttl); }

void ExplosionController::Update()
{
    ttl -= Time::deltaTime();
    if (ttl < 0) engine().Destroy(gameObject());
}

} // namespace QV
