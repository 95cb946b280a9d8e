#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

class BrickController;

// Two waves of falling bricks: the first firing drops `wave1`, the second
// drops `wave2` and removes the zone. An inactive `check` holds both back.
class MakeBricksFall2 final : public AmbitTriggerController {
    SNW_COMPONENT(MakeBricksFall2)
public:
    std::vector<Ref<BrickController>> wave1;
    std::vector<Ref<BrickController>> wave2;
    Ref<SceneObject> check;
    int wave = 1;

    void Fields(FieldVisitor& v) override;
    void Run() override;
};

} // namespace QV
