#include "traps/DestroyBridge.hpp"

#include "platform/core/Engine.hpp"
#include "traps/BridgeController.hpp"

namespace QV {

void DestroyBridge::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("bridgeParts", bridgeParts);
    v("dtStep", dtStep);
    v("dtStart", dtStart);
}

void DestroyBridge::Run()
{
    // A piece already gone keeps its place in the timing.
    float t = dtStart;
    for (auto& piece : bridgeParts) {
        if (piece) {
            piece->shakeTime = t;
            piece->StartFalling();
        }
        t += dtStep;
    }
    engine().Destroy(gameObject());
}

} // namespace QV
