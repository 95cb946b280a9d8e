/*
 * Turns collider callbacks into pulls of a zone. An entering object is passed to the
 * OnEnterTriggerZone hook, remembered, then tested by kind and side; if it passes, Pull spends the
 * count and calls the virtual Run. Code that calls Pull directly skips the filter.
 */
#include "triggers/AmbitTriggerController.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace QV {

void AmbitTriggerController::Fields(FieldVisitor& v)
{
    v("collisionType", collisionType);
    v("canCollideFromRight", canCollideFromRight);
    v("canCollideFromLeft", canCollideFromLeft);
    v("canCollideFromTop", canCollideFromTop);
    v("canCollideFromBottom", canCollideFromBottom);
    v("pullCount", pullCount);
    v("collidingEntity", collidingEntity);
    v("size", size);
}

TriggerEntryFilter::Sides AmbitTriggerController::Sides() const
{
    return {canCollideFromRight, canCollideFromLeft, canCollideFromTop, canCollideFromBottom};
}

void AmbitTriggerController::OnCreate()
{
    BoxCollider* box = gameObject().GetComponent<BoxCollider>();
    if (!box) return;
    size = box->size;
    if (collisionType == ::CollisionType::None) {
        // Disabled at once so no physics step of this frame still sees it.
        box->SetEnabled(false);
        engine().Destroy(*box);
    }
}

void AmbitTriggerController::OnTriggerEnter(Collider& other)
{
    OnEnterTriggerZone(other);
    SceneObject& entering = other.gameObject();
    // Stored before the filter and before Pull, so Run can read who entered; an object that fails
    // the filter is stored too.
    collidingEntity = &entering;
    if (TriggerEntryFilter::Passes(gameObject(), entering, collisionType, Sides())) Pull(entering);
}

void AmbitTriggerController::OnTriggerLeave(Collider& other)
{
    // Leaving is checked by kind alone; the side flags play no part.
    if (TriggerEntryFilter::KindOf(other.gameObject()) == collisionType) OnExitTriggerZone(other);
}

void AmbitTriggerController::Pull([[maybe_unused]] SceneObject& triggeringEntity)
{
    // The count drops before Run: from 2, the first Run sees 1 left and the second 0, and the
    // third pull destroys the zone.
    if (pullCount >= 1) {
        --pullCount;
        Run();
    } else if (pullCount == 0) {
        engine().Destroy(gameObject());
    } else {
        Run();
    }
}

void AmbitTriggerController::OnEnterTriggerZone([[maybe_unused]] Collider& collider) { Log::Info("OnEnterTriggerZone"); }

void AmbitTriggerController::OnExitTriggerZone([[maybe_unused]] Collider& collider) { Log::Info("OnExitTriggerZone"); }

void AmbitTriggerController::Run() { Log::Info("Run Script"); }

} // namespace QV
