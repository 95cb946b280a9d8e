/*
 * Keeps the menu's slot cards in step with the saved slots and walks a delete through its
 * confirmation. DeleteSlotPressed notes the slot in pendingDelete_ and shows the layer;
 * ConfirmDelete or CancelDelete takes the index out, resets it to -1, hides the layer and hands
 * the selection back. Refresh rewrites labels and buttons from the slots, so it has to run after a
 * slot changes.
 */
#include "ui/SaveSlotsPanel.hpp"

#include <charconv>

#include "game/GameState.hpp"
#include "game/LevelList.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Translations.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIText.hpp"
#include "ui/UIMainMenuController.hpp"

namespace Snarewood {
namespace {
// The bounds check the panel relies on: null without a game state or for an index outside the
// list. The pointer leads into the live game data, so writing through it changes the slot itself.
QV::SaveSlot* SlotAt(int index)
{
    QV::GameState* gs = QV::GameState::instance;
    if (!gs || index < 0 || index >= static_cast<int>(gs->gameData.saveSlots.size())) return nullptr;
    return &gs->gameData.saveSlots[index];
}
} // namespace

void SaveSlotsPanel::Fields(FieldVisitor& v)
{
    v("menu", menu);
    v("confirmLayer", confirmLayer);
    v("confirmText", confirmText);
    v("playLabels", playLabels);
}

void SaveSlotsPanel::Start()
{
    if (confirmLayer) confirmLayer->SetActive(false);
    Refresh();
}

void SaveSlotsPanel::Update()
{
    if (!confirmLayer || !confirmLayer->activeInHierarchy()) return;
    if (Input::GetKeyDown(Key::Back) || Input::GetKeyDown(Key::Pause)) CancelDelete();
}

std::string SaveSlotsPanel::SlotText(int index)
{
    const QV::SaveSlot* slot = SlotAt(index);
    if (!slot || !slot->inUse) return kEmptyText;
    const std::string where = slot->LevelDescription(QV::LevelList::Count());
    // Built from translated pieces: the label shows it as it is.
    return (where.empty() ? Tr(N_("LEVEL")) + " ?" : where) + "\n" + Tr(N_("LIVES")) + " x" + std::to_string(slot->lives);
}

void SaveSlotsPanel::Refresh()
{
    QV::UIMainMenuController* m = menu.get();
    if (!m) return;
    // The three lists are walked separately and may differ in length; an entry beyond the last
    // slot gets EMPTY, PLAY or a hidden delete button.
    for (size_t i = 0; i < m->saveSlotsLabels.size(); ++i)
        if (UIText* label = m->saveSlotsLabels[i].get()) label->text = SlotText(static_cast<int>(i));
    for (size_t i = 0; i < playLabels.size(); ++i) {
        const QV::SaveSlot* slot = SlotAt(static_cast<int>(i));
        if (UIText* label = playLabels[i].get()) label->text = slot && slot->inUse ? kContinueText : kPlayText;
    }
    for (size_t i = 0; i < m->deleteSaveDataBtns.size(); ++i) {
        const QV::SaveSlot* slot = SlotAt(static_cast<int>(i));
        if (UIButton* b = m->deleteSaveDataBtns[i].get()) b->gameObject().SetActive(slot && slot->inUse);
    }
}

void SaveSlotsPanel::DeleteSlotPressed(int index)
{
    const QV::SaveSlot* slot = SlotAt(index);
    if (!slot || !slot->inUse) return;
    pendingDelete_ = index;
    if (UIText* t = confirmText.get()) {
        std::string ask = Tr(N_("Delete slot %d?"));
        // Slots count from 0 in the code and from 1 on the screen: index 0 asks "Delete slot 1?".
        if (size_t at = ask.find("%d"); at != std::string::npos) ask.replace(at, 2, std::to_string(index + 1));
        t->text = ask + "\n" + SlotText(index) + "\n" + Tr(N_("This cannot be undone."));
    }
    if (confirmLayer) confirmLayer->SetActive(true);
}

void SaveSlotsPanel::ConfirmDelete()
{
    const int index = pendingDelete_;
    // With nothing pending the index is -1 and no slot is found, so nothing is emptied or saved,
    // while the layer still closes.
    if (QV::SaveSlot* slot = SlotAt(index)) {
        *slot = QV::SaveSlot{};
        Log::Info("Save slot " + std::to_string(index + 1) + " deleted");
        if (QV::GameState* gs = QV::GameState::instance) gs->SaveData();
    }
    pendingDelete_ = -1;
    if (confirmLayer) confirmLayer->SetActive(false);
    Refresh();
    SelectAfterConfirmation(index, true);
}

void SaveSlotsPanel::CancelDelete()
{
    const int index = pendingDelete_;
    pendingDelete_ = -1;
    if (confirmLayer) confirmLayer->SetActive(false);
    SelectAfterConfirmation(index, false);
}

void SaveSlotsPanel::SelectAfterConfirmation(int index, bool deleted)
{
    EventSystem* es = EventSystem::Current();
    QV::UIMainMenuController* m = menu.get();
    // Also turns away the -1 of an answer that had no question pending.
    if (!es || !m || index < 0 || index >= static_cast<int>(m->deleteSaveDataBtns.size())) return;
    UIButton* del = m->deleteSaveDataBtns[index].get();
    if (!del) return;
    // The card is the delete button's parent; without one the button itself is selected.
    Transform* cardTransform = del->gameObject().transform().parent();
    SceneObject* card = cardTransform ? &cardTransform->gameObject() : nullptr;
    es->SetSelected(deleted && card ? card : &del->gameObject());
}

bool SaveSlotsPanel::OnUIMessage(const std::string& name, const std::string& argument)
{
    if (name == "ConfirmDelete") ConfirmDelete();
    else if (name == "CancelDelete") CancelDelete();
    else if (name == "DeleteSlotPressed") {
        int index = -1;
        auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), index);
        // The whole argument has to be a number: "1" passes, while "1x" or an empty one only logs
        // the warning. A number outside the slots gets through here and is dropped by
        // DeleteSlotPressed.
        if (ec != std::errc() || end != argument.data() + argument.size())
            Log::Warning("SaveSlotsPanel: 'DeleteSlotPressed' needs a slot number 0 to 2, not \"" + argument + "\"");
        else
            DeleteSlotPressed(index);
    } else {
        return false;
    }
    return true;
}

} // namespace Snarewood
