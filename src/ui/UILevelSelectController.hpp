#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

class SceneObject;
class UICanvasGroup;
class UIRect;

namespace QV {

// The level select ("LevelSelect"): one cover per level of the level list on
// the pages of a ScrollSnapRect, and a back button to "MainMenu" (Back or
// Escape too). The scene lays out covers of its own; levels past them get a
// "LevelCover" each, `kCoversPerPage` to a page, new pages and page icons
// as they need them, before the pager counts its pages.
// Touches reach the covers once EnableTouches ran: the scene lets
// `enableTouchesAfter` seconds of its opening pass first, so a tap that
// opened the screen does not also press a cover.
class UILevelSelectController final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(UILevelSelectController)
public:
    Ref<UICanvasGroup> raycaster; // the touch receiver of the covers
    Ref<SceneObject> levels;      // holds the pages, which hold the covers
    float enableTouchesAfter = 0.25f; // s of game clock after the first frame

    static constexpr int kCoversPerPage = 3;
    static constexpr float kCoverSpacing = 130; // pixels between the centres of neighbouring covers
    static constexpr float kPageIconSpacing = 12; // pixels between the page icons' centres

    void Fields(FieldVisitor& v) override;
    // Makes and dresses the covers of the level list.
    void OnCreate() override;
    void Start() override;
    void Update() override;

    void BackBtnPressed();
    void EnableTouches();

    bool OnUIMessage(const std::string& name, const std::string& argument) override;

private:
    SceneObject* Page(int index);
    SceneObject* MakeCover(int index);
    void DressCover(SceneObject& cover, int index);
    void CentreCovers(SceneObject& page);
    void FitPagesAndIcons();
};

} // namespace QV
