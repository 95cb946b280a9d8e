#pragma once
#include "platform/core/Behaviour.hpp"
#include <vector>

#include "platform/core/Ref.hpp"

#include "platform/core/Vector2.hpp"

class SceneObject;

namespace Snarewood {

// F3 shows or hides the debug panels (the frame rate, the remote ad
// intervals). It sits on an object of its own, since each panel's DisplayFPS
// hides its object on the first frame. While an options screen is open the
// panels move by `optionsShift` (into the corner beside its title), so they
// never cover its tabs.
class DebugPanelToggle final : public Behaviour {
    SNW_COMPONENT(DebugPanelToggle)
public:
    std::vector<Ref<SceneObject>> panels;
    Vector2 optionsShift{332, -22}; // pixels the panels move while the options are open

    void Fields(FieldVisitor& v) override;
    void Update() override;

private:
    void Shift(Vector2 by);
    bool shifted_ = false;
};

} // namespace Snarewood
