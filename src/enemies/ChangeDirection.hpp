#pragma once
#include "platform/core/Ref.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

class ICanChangeDirection;

// A zone that turns one enemy around each time it fires.
class ChangeDirection final : public AmbitTriggerController {
    SNW_COMPONENT(ChangeDirection)
public:
    Ref<SceneObject> obj;                  // the enemy to turn
    ICanChangeDirection* entity = nullptr; // obj's, looked up on the first frame

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Run() override;
};

} // namespace QV
