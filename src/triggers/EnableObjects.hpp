#pragma once
#include <vector>

#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Hides a list of objects when created and shows them `dt` seconds after a pull.
class EnableObjects : public AmbitTriggerController {
    SNW_COMPONENT(EnableObjects)
public:
    std::vector<Ref<SceneObject>> entities;
    float dt = 0; // s from the pull to showing the objects

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Run() override;
    void DoEnable();

protected:
    void ScheduleEnable();
};

} // namespace QV
