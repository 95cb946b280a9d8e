#pragma once
#include "camera/CameraPosition.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

class FollowTarget;

// Zone that shifts where the camera keeps the player and whether it may
// backtrack, then removes itself.
class SetFollowPosition final : public AmbitTriggerController {
    SNW_COMPONENT(SetFollowPosition)
public:
    CameraPosition position = CameraPosition::Centered;
    bool enableHorizontalMovement = false;
    Ref<SceneObject> backtrackMin;
    Ref<FollowTarget> cameraMovement; // the main camera's, looked up on the first frame

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Run() override;
};

} // namespace QV
