#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace QV {

// Keeps what its object draws and bumps into (its children: the anchor, the
// rope and the ball) out of the level until the camera comes within half a
// screen width of it; then shows them, sets a wrecking ball on the object
// swinging, and removes itself. Its own object stays active so that it can
// keep watching the camera.
class WreckballEnabler final : public Behaviour {
    SNW_COMPONENT(WreckballEnabler)
public:
    float viewportSize = 0;   // units: half the visible width
    Ref<SceneObject> camPos;  // the main camera's object

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void ShowChildren(bool shown);
};

} // namespace QV
