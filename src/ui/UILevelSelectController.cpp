/*
 * Switches the level covers' touches on after a delay and leads back to the main menu. Start
 * enables touches or schedules that; key presses in Update and button messages in OnUIMessage end
 * in the same two operations.
 */
#include "ui/UILevelSelectController.hpp"

#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UICanvasGroup.hpp"

namespace QV {

void UILevelSelectController::Fields(FieldVisitor& v)
{
    v("raycaster", raycaster);
    v("levels", levels);
    v("enableTouchesAfter", enableTouchesAfter);
}

void UILevelSelectController::Start()
{
    // Zero or less skips the timer, so the covers take touches from Start itself.
    if (enableTouchesAfter <= 0) {
        EnableTouches();
        return;
    }
    Invoke("EnableTouches", enableTouchesAfter, [this] { EnableTouches(); });
}

void UILevelSelectController::Update()
{
    if (Input::GetKeyDown(Key::Back) || Input::GetKeyDown(Key::Pause)) BackBtnPressed();
}

void UILevelSelectController::BackBtnPressed() { engine().LoadScene(GameState::kMainMenuScene); }

void UILevelSelectController::EnableTouches()
{
    if (UICanvasGroup* r = raycaster.get()) r->interactable = true;
}

bool UILevelSelectController::OnUIMessage(const std::string& name, const std::string&)
{
    // False reports a name that neither operation answers to.
    if (name == "BackBtnPressed") BackBtnPressed();
    else if (name == "EnableTouches") EnableTouches();
    else return false;
    return true;
}

} // namespace QV
