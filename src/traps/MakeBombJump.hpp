#pragma once
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Throws its hidden bomb into the air: shown and given a push of
// `velocity` × 100 newtons for one physics step.
class MakeBombJump final : public AmbitTriggerController {
    SNW_COMPONENT(MakeBombJump)
public:
    Ref<SceneObject> bomb; // with a rigid body
    Vector2 velocity;      // the throw; the force is this × kForcePerVelocity

    static constexpr float kForcePerVelocity = 100; // N per unit of `velocity`

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Run() override;
};

} // namespace QV
