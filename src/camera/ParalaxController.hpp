#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace QV {

// Makes its layer lag behind the camera: each frame it moves back by a
// share of the camera's horizontal move, so it scrolls slower than the world.
class ParalaxController final : public Behaviour {
    SNW_COMPONENT(ParalaxController)
public:
    Ref<SceneObject> cameraT;
    float paralaxFactor = 3; // the layer moves back by 1 / factor of the camera's move
    float previousX = 0;     // units: the camera's x last frame

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

} // namespace QV
