#pragma once
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// Zone that lets the main camera scroll vertically, never below `force`, then
// removes itself. With `scroll` off it gives the camera its fixed height back,
// so a climb ends with the segment that needs it.
class EnableVerticalScroll final : public AmbitTriggerController {
    SNW_COMPONENT(EnableVerticalScroll)
public:
    Ref<SceneObject> force; // becomes the camera's forceBottomMin
    bool scroll = true;     // false: turn vertical scrolling off

    void Fields(FieldVisitor& v) override;
    void Run() override;
};

} // namespace QV
