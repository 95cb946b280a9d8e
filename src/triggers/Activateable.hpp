#pragma once
#include <vector>

#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Sets a list of IActivateable objects going `dt` seconds after a pull.
class Activateable final : public AmbitTriggerController {
    SNW_COMPONENT(Activateable)
public:
    std::vector<Ref<SceneObject>> activateables;
    float dt = 0; // s from the pull to the activation

    void Fields(FieldVisitor& v) override;
    void Run() override;
    void DoEnable();
};

} // namespace QV
