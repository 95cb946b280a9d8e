#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

class UIText;

namespace QV {

// A cover of the level select: a button that starts level `levelIndex`,
// enabled only when the slot in use has unlocked it. The cover's third
// child, when it has one, is the lock drawn over a locked cover.
// `bestTimeLabel` shows the slot's best speedrun time of the level, if any.
class UICoverController final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(UICoverController)
public:
    int levelIndex = 0; // zero-based level this cover starts
    Ref<UIText> bestTimeLabel;

    static constexpr int kLockChild = 2; // the third child

    void Fields(FieldVisitor& v) override;
    // First frame: the button and the lock follow whether the level is unlocked.
    void Start() override;

    void LoadLevel();
    void LoadLevel(int index);

    // "LoadLevel" with no argument starts this cover's level.
    bool OnUIMessage(const std::string& name, const std::string& argument) override;
};

} // namespace QV
