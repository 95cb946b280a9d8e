#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Shakes every brick of `entities` `count` times, then each bursts.
class ShakeAndBreak final : public AmbitTriggerController {
    SNW_COMPONENT(ShakeAndBreak)
public:
    int count = 10;
    std::vector<Ref<SceneObject>> entities; // each carries a BrickController

    void Fields(FieldVisitor& v) override;
    void Run() override;
};

} // namespace QV
