#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Translations.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

class SceneObject;
class UIText;

namespace QV {
class UIMainMenuController;
}

namespace Snarewood {

// The main menu's own handling of its slot labels and delete buttons (the
// menu controller's `saveSlotsLabels` and `deleteSaveDataBtns`): each label
// says what its slot holds, a slot in use offers its delete button, and a
// delete asks first on `confirmLayer` before it empties the slot and saves.
class SaveSlotsPanel final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(SaveSlotsPanel)
public:
    Ref<QV::UIMainMenuController> menu;
    Ref<SceneObject> confirmLayer;
    Ref<UIText> confirmText;
    std::vector<Ref<UIText>> playLabels; // each card's call to action: PLAY, or CONTINUE for a slot in use

    static constexpr const char* kEmptyText = N_("EMPTY");
    static constexpr const char* kPlayText = N_("PLAY");
    static constexpr const char* kContinueText = N_("CONTINUE");

    void Fields(FieldVisitor& v) override;
    void Start() override;
    // Back or Pause (Escape) answers an open confirmation with KEEP.
    void Update() override;

    void Refresh();
    void DeleteSlotPressed(int index);
    void ConfirmDelete();
    void CancelDelete();
    // "LEVEL 2\nLIVES x4" style text of a slot, or EMPTY.
    static std::string SlotText(int index);

    // "DeleteSlotPressed" takes the slot index; "ConfirmDelete", "CancelDelete".
    bool OnUIMessage(const std::string& name, const std::string& argument) override;

    int pendingDelete() const { return pendingDelete_; }

private:
    // The keys go back to where the delete was asked: the delete button after
    // KEEP, the emptied slot's card after DELETE (so Enter never presses a
    // button the layer took away with it).
    void SelectAfterConfirmation(int index, bool deleted);

    int pendingDelete_ = -1; // the slot the confirmation asks about
};

} // namespace Snarewood
