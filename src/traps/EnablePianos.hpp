#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/Sequence.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Drops its hidden pianos one after another each time it fires; it stays.
class EnablePianos final : public AmbitTriggerController {
    SNW_COMPONENT(EnablePianos)
public:
    std::vector<Ref<SceneObject>> pianos;
    float dt = 0.7f; // s between pianos

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Run() override;

private:
    Sequence MakePianosFall();
};

} // namespace QV
