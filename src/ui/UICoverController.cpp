/*
 * Sets up one level cover when it starts and passes its press on to the game state. The unlock
 * state and best time are read once, in Start, so later changes do not show on a cover that has
 * already started.
 */
#include "ui/UICoverController.hpp"

#include "game/BestTimes.hpp"
#include "game/GameState.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Translations.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIText.hpp"

namespace QV {

void UICoverController::Fields(FieldVisitor& v)
{
    v("levelIndex", levelIndex);
    v("bestTimeLabel", bestTimeLabel);
}

void UICoverController::Start()
{
    const bool unlocked = GameState::IsLevelUnlocked(levelIndex);
    if (UIButton* button = gameObject().GetComponent<UIButton>()) button->interactable = unlocked;
    const auto& children = transform().children();
    // Covers with fewer than three children have no lock to switch.
    if (static_cast<int>(children.size()) > kLockChild) children[kLockChild]->gameObject().SetActive(!unlocked);
    if (UIText* label = bestTimeLabel.get()) {
        const int slot = GameState::instance ? GameState::instance->currentSlotIndex() : 0;
        const auto best = BestTimes::Best(slot, GameState::SceneForLevel(levelIndex));
        // Without a recorded time the label is emptied, so no text from the scene remains.
        label->text = best ? Tr(N_("BEST")) + " " + BestTimes::Format(*best) : std::string();
    }
}

void UICoverController::LoadLevel() { LoadLevel(levelIndex); }

void UICoverController::LoadLevel(int index)
{
    if (GameState* gs = GameState::instance) gs->LoadLevelWithIndex(index);
}

bool UICoverController::OnUIMessage(const std::string& name, const std::string&)
{
    // False tells the sender that the name is not one of this object's.
    if (name != "LoadLevel") return false;
    LoadLevel();
    return true;
}

} // namespace QV
