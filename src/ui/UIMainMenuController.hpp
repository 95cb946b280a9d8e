#pragma once
#include <string>
#include <vector>

#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

class AudioSource;
class SceneObject;
class UIButton;
class UIImage;
class UIText;

namespace QV {

struct GameData;

// The main menu ("MainMenu"): three save-slot buttons that start a run of the
// course, the sound toggle, the restart counter, the rate-the-app layer, the
// data-privacy button and the checkpoint-restart video. The buttons reach the
// operations below through their bindings (OnUIMessage). The slot labels and
// delete buttons are the scene's own (SaveSlotsPanel); no operation here
// clears a slot.
class UIMainMenuController final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(UIMainMenuController)
public:
    std::vector<Ref<UIButton>> deleteSaveDataBtns; // handled by the scene alone
    std::vector<Ref<UIText>> saveSlotsLabels;      // handled by the scene alone
    Ref<UIImage> sfxBtnIcon;
    AssetHandle<Sprite> SFXOnSprite;
    AssetHandle<Sprite> SFXOffSprite;
    Ref<AudioSource> BGMPlayer; // the menu's music
    Ref<SceneObject> rateLayer;
    Ref<UIText> restartsCounter;
    // "CHOOSE A SLOT FOR THE LEVELS": shown while LEVEL SELECT waits for a slot card.
    Ref<SceneObject> levelSlotPrompt;
    // The live record, taken from the game state on the first frame.
    GameData* gameData = nullptr;

    static constexpr const char* kLevelSelectScene = "LevelSelect";
    static constexpr const char* kOptionsScene = "Options";

    void Fields(FieldVisitor& v) override;
    // First frame: takes the record, listens for earned restarts, asks for
    // the store review once slot 1 is in use, sets up music and icons.
    void Start() override;
    // Enter starts slot 1 when no button held the keyboard selection as the
    // frame began (a held selection takes Enter as its own click); Back or
    // Pause closes the rate layer.
    void Update() override;
    void LateUpdate() override;

    void SlotBtnPushed(int index);
    void DoPreceEnterKey();
    void RateNow();
    void RateLater();
    void GoToDataPrivacy();
    void WatchAdToEarnRestart();
    void SFXToggle();
    void RefreshUI();
    void RefreshSFXIcon();
    void RefreshRestartCounters();
    void CheckpointRestartsChanged();
    // Opens the level select for the slot chosen in this run; without one,
    // asks for a slot first: the next slot card opens the level select in it.
    void LevelSelectBtnPushed();
    bool choosingSlotForLevels() const { return choosingForLevels_; }
    // The options screen, a scene of its own that comes back here.
    void OptionsBtnPushed();

    // "SlotBtnPushed" takes the slot index (0 to 2) as its argument.
    bool OnUIMessage(const std::string& name, const std::string& argument) override;

private:
    bool RateLayerShown() const;
    void SelectSlotOneIfTheLayerHeldTheKeys();
    void ChooseSlotForLevels(bool choosing);
    bool choosingForLevels_ = false;
    bool selectionHeld_ = false; // a reachable button had the keyboard selection at the end of the last frame
    void FollowSoundOption();
};

} // namespace QV
