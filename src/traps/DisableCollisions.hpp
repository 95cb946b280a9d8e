#pragma once
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Whatever entered stops colliding with anything: the player falls through the ground.
class DisableCollisions final : public AmbitTriggerController {
    SNW_COMPONENT(DisableCollisions)
public:
    void Run() override;
};

} // namespace QV
