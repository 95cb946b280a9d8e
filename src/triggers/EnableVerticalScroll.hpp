#pragma once
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Zone that lets the main camera scroll vertically, never below `force`, then
// removes itself.
class EnableVerticalScroll final : public AmbitTriggerController {
    SNW_COMPONENT(EnableVerticalScroll)
public:
    Ref<SceneObject> force; // becomes the camera's forceBottomMin

    void Fields(FieldVisitor& v) override;
    void Run() override;
};

} // namespace QV
