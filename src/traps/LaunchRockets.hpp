#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/Sequence.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Launches its hidden rockets one after another from `launchPosition`, once,
// then removes itself.
class LaunchRockets final : public AmbitTriggerController {
    SNW_COMPONENT(LaunchRockets)
public:
    std::vector<Ref<SceneObject>> rockets;
    Ref<SceneObject> launchPosition;
    float dt = 0.2f; // s between launches, also after the last
    bool running = false;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Run() override;

private:
    Sequence DoLaunch();
};

} // namespace QV
