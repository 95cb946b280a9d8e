#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Drops every brick of `entities` at once, unless `checkFor` (given when the
// zone woke) is still there.
class MakeBricksFall final : public AmbitTriggerController {
    SNW_COMPONENT(MakeBricksFall)
public:
    std::vector<Ref<SceneObject>> entities; // each carries a BrickController
    Ref<SceneObject> checkFor;
    bool check = false;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Run() override;
};

} // namespace QV
