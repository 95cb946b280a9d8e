#pragma once
#include "platform/core/Ref.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Slides `left` and `right` apart by `offset` each, easing over `time`, to
// open a gap under the player; fires once.
class PullApartObjects final : public AmbitTriggerController {
    SNW_COMPONENT(PullApartObjects)
public:
    Ref<SceneObject> left;
    Ref<SceneObject> right;
    float offset = 0.6f; // units each one moves
    float time = 0.4f;   // s the slide takes
    bool running = false;

    void Fields(FieldVisitor& v) override;
    void Run() override;

private:
    Sequence DoPullApart();
};

} // namespace QV
