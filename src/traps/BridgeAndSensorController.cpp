/*
 * Acts on one bridge piece, through its BridgeController, when the player enters the trigger. A
 * hidden piece is revealed; otherwise a shake-and-fall piece is sent down, so hidden wins when
 * both flags are set.
 */
#include "traps/BridgeAndSensorController.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "traps/BridgeController.hpp"

namespace QV {

void BridgeAndSensorController::Fields(FieldVisitor& v)
{
    v("bridgePart", bridgePart);
    v("falling", falling);
    v("shakeTime", shakeTime);
}

void BridgeAndSensorController::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject().CompareTag(Tags::Player) || !bridgePart) return;
    BridgeController* piece = bridgePart->GetComponent<BridgeController>();
    if (!piece) return;
    if (piece->invisiblock) {
        if (piece->sprite) piece->sprite->SetEnabled(true);
        // `invisiblock` stays true on the piece, so a later hit by the player still plays its
        // growing look.
        if (auto* box = bridgePart->GetComponent<BoxCollider>()) box->SetEnabled(true);
        return;
    }
    if (piece->shakeAndFall && !falling) ShakeAndFall();
}

void BridgeAndSensorController::ShakeAndFall()
{
    // Set first and not cleared here, so entering again starts no second shake.
    falling = true;
    // OnTriggerEnter has already checked the part and its controller for null.
    BridgeController* piece = bridgePart->GetComponent<BridgeController>();
    piece->shakeTime = shakeTime;
    piece->StartFalling();
}

} // namespace QV
