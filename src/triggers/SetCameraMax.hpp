#pragma once
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

class FollowTarget;

// Zone that slides the camera's right limit to its own marker over
// kSlideDuration seconds ("MoveCameraMax"), once.
class SetCameraMax final : public AmbitTriggerController {
    SNW_COMPONENT(SetCameraMax)
public:
    Ref<FollowTarget> follow;
    Ref<SceneObject> cameraMax; // the new right limit
    bool running = false;       // the slide has started; later pulls do nothing

    static constexpr float kSlideDuration = 3; // s

    void Fields(FieldVisitor& v) override;
    void Run() override;

private:
    Sequence MoveCameraMax();
};

} // namespace QV
