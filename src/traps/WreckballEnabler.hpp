#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace QV {

// Hides its object on the first frame. Shown again by something else, it
// removes itself once the camera is within half a screen width of it, so a
// revealed object stays revealed.
class WreckballEnabler final : public Behaviour {
    SNW_COMPONENT(WreckballEnabler)
public:
    float viewportSize = 0;   // units: half the visible width
    Ref<SceneObject> camPos;  // the main camera's object

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

} // namespace QV
