#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

class SpikesController;

// Drops its spikes and, in the same moment, sets its hidden wrecking ball
// swinging.
class SpikesAndWreckingballTrap final : public AmbitTriggerController {
    SNW_COMPONENT(SpikesAndWreckingballTrap)
public:
    std::vector<Ref<SpikesController>> spikes;
    Ref<SceneObject> wreckingBall; // carries a WreckingBallController

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Run() override;
};

} // namespace QV
