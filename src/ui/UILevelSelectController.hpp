#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

class SceneObject;
class UICanvasGroup;

namespace QV {

// The level select ("LevelSelect"): one cover per level on the pages of a
// ScrollSnapRect, and a back button to "MainMenu" (Back or Escape too).
// Touches reach the covers once EnableTouches ran: the scene lets
// `enableTouchesAfter` seconds of its opening pass first, so a tap that
// opened the screen does not also press a cover.
class UILevelSelectController final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(UILevelSelectController)
public:
    Ref<UICanvasGroup> raycaster; // the touch receiver of the covers
    Ref<SceneObject> levels;      // holds the covers
    float enableTouchesAfter = 0.25f; // s of game clock after the first frame

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void BackBtnPressed();
    void EnableTouches();

    bool OnUIMessage(const std::string& name, const std::string& argument) override;
};

} // namespace QV
