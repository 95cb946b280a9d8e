#pragma once
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Throws the first arrow pick-up that slides into it up into the air, once.
class MakeArrowJump final : public AmbitTriggerController {
    SNW_COMPONENT(MakeArrowJump)
public:
    static constexpr float kJumpSpeed = 6; // units/s up

    void Run() override;
};

} // namespace QV
