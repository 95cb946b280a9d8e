#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace QV {

// A trigger area near a bridge piece: the player entering it shows a hidden
// piece at once (without the growing look), or shakes and drops a piece of a
// shake-and-fall bridge.
class BridgeAndSensorController final : public Behaviour {
    SNW_COMPONENT(BridgeAndSensorController)
public:
    Ref<SceneObject> bridgePart;
    bool falling = false;
    float shakeTime = 1; // s the piece shakes before it drops

    void Fields(FieldVisitor& v) override;
    void OnTriggerEnter(Collider& other) override;

private:
    // Not defined by the bridge itself: it shakes the piece like a collapsing
    // bridge does, once.
    void ShakeAndFall();
};

} // namespace QV
