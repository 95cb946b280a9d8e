#pragma once
#include "platform/core/Behaviour.hpp"
#include <vector>

#include "platform/core/Ref.hpp"

class SceneObject;

namespace Snarewood {

// F3 shows or hides the debug panels (the frame rate, the remote ad
// intervals). It sits on an object of its own, since each panel's DisplayFPS
// hides its object on the first frame.
class DebugPanelToggle final : public Behaviour {
    SNW_COMPONENT(DebugPanelToggle)
public:
    std::vector<Ref<SceneObject>> panels;

    void Fields(FieldVisitor& v) override;
    void Update() override;
};

} // namespace Snarewood
