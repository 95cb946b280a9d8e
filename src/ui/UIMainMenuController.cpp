#include "ui/UIMainMenuController.hpp"

#include <charconv>

#include "game/GameData.hpp"
#include "game/GameState.hpp"
#include "game/PrivacyLinks.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIText.hpp"
#include "platform/ui/UISystem.hpp"

namespace QV {
namespace {
constexpr const char* kInfinity = "\xE2\x88\x9E";

using Operation = void (UIMainMenuController::*)();
// Pairs a binding's name with an operation that takes no argument. SlotBtnPushed takes an index
// and does not fit this type, so OnUIMessage handles it apart.
struct Named {
    const char* name;
    Operation op;
};
constexpr Named kOperations[] = {
    {"DoPreceEnterKey", &UIMainMenuController::DoPreceEnterKey},
    {"RateNow", &UIMainMenuController::RateNow},
    {"RateLater", &UIMainMenuController::RateLater},
    {"GoToDataPrivacy", &UIMainMenuController::GoToDataPrivacy},
    {"WatchAdToEarnRestart", &UIMainMenuController::WatchAdToEarnRestart},
    {"SFXToggle", &UIMainMenuController::SFXToggle},
    {"RefreshUI", &UIMainMenuController::RefreshUI},
    {"LevelSelectBtnPushed", &UIMainMenuController::LevelSelectBtnPushed},
    {"OptionsBtnPushed", &UIMainMenuController::OptionsBtnPushed},
};

// Keys select buttons; Enter on a selected button is that button's click.
bool KeyboardSelectionHeld()
{
    // A selection counts only while it sits on a button that can be reached. One left on a button
    // that is no longer reachable gives false, which frees Enter for slot 1.
    EventSystem* es = EventSystem::Current();
    UISystem* ui = UISystem::Current();
    if (!es || !ui || !es->selected()) return false;
    UIButton* b = es->selected()->GetComponent<UIButton>();
    return b && ui->IsReachable(*b);
}
} // namespace

void UIMainMenuController::Fields(FieldVisitor& v)
{
    v("deleteSaveDataBtns", deleteSaveDataBtns);
    v("saveSlotsLabels", saveSlotsLabels);
    v("sfxBtnIcon", sfxBtnIcon);
    v("SFXOnSprite", SFXOnSprite);
    v("SFXOffSprite", SFXOffSprite);
    v("BGMPlayer", BGMPlayer);
    v("rateLayer", rateLayer);
    v("restartsCounter", restartsCounter);
    v("levelSlotPrompt", levelSlotPrompt);
}

void UIMainMenuController::Start()
{
    GameState* gs = GameState::instance;
    if (!gs) {
        Log::Warning("UIMainMenuController on '" + gameObject().name + "': no GameState, the menu cannot start runs");
        return;
    }
    gameData = &gs->gameData;
    gs->checkpointRestartEarned.Add([this] { CheckpointRestartsChanged(); }, this);
    const bool slotOneInUse = !gameData->saveSlots.empty() && gameData->saveSlots[0].inUse;
    if (slotOneInUse && !gameData->appRated && !gs->menuAfterSetback) gs->LaunchInAppReview();
    FollowSoundOption();
    RefreshSFXIcon();
    RefreshRestartCounters();
    ChooseSlotForLevels(false);
    selectionHeld_ = KeyboardSelectionHeld();
}

void UIMainMenuController::Update()
{
    // The event system ran before the updates: with a selection held, this
    // Enter was that button's click (which may have closed the rate layer).
    if (Input::GetKeyDown(Key::Confirm) && !selectionHeld_) DoPreceEnterKey();
    // Back or Pause (Escape) answers the rate layer with LATER, as the house ads close.
    const bool back = Input::GetKeyDown(Key::Back) || Input::GetKeyDown(Key::Pause);
    if (RateLayerShown() && back) RateLater();
    else if (choosingForLevels_ && back) ChooseSlotForLevels(false);
}

void UIMainMenuController::LateUpdate()
{
    // Every first frame has seen it by now (the rate layer too): the next visit may ask.
    if (GameState* gs = GameState::instance) gs->menuAfterSetback = false;
    selectionHeld_ = KeyboardSelectionHeld();
}

bool UIMainMenuController::RateLayerShown() const { return rateLayer && rateLayer->activeInHierarchy(); }

void UIMainMenuController::FollowSoundOption()
{
    // Mute is the inverse of the option: SFX true means the music is heard.
    if (AudioSource* music = BGMPlayer.get(); music && gameData) music->SetMute(!gameData->SFX);
}

// --- operations ----------------------------------------------------------------------

void UIMainMenuController::SlotBtnPushed(int index)
{
    GameState* gs = GameState::instance;
    if (!gs || !gameData) return;
    if (index < 0 || index >= static_cast<int>(gameData->saveSlots.size())) {
        Log::Warning("UIMainMenuController: there is no save slot " + std::to_string(index));
        return;
    }
    gs->SelectSlot(index);
    SaveSlot& slot = gs->currentSlot();
    if (!slot.inUse) slot.Use();
    if (!choosingForLevels_) {
        gs->StartGame();
        return;
    }
    // The levels write deaths and unlocks into this slot: it is in use from now on.
    gs->SaveData();
    engine().LoadScene(kLevelSelectScene);
}

void UIMainMenuController::DoPreceEnterKey()
{
    // While the rate layer is up, Enter without a selection does nothing rather than starting a
    // run behind it.
    if (!RateLayerShown()) SlotBtnPushed(0);
}

void UIMainMenuController::RateNow()
{
    // market://details?id= and the package id, a setting.
    PrivacyLinks::OpenStorePage();
    // The layer is hidden before the selection is moved: while its button is still reachable, the
    // helper below would see a held selection and return early.
    if (rateLayer) rateLayer->SetActive(false);
    SelectSlotOneIfTheLayerHeldTheKeys();
    if (!gameData) return;
    // Set before SaveData so that the saved record includes it. Start reads this flag and then no
    // longer asks for the review.
    gameData->appRated = true;
    if (GameState* gs = GameState::instance) gs->SaveData();
}

void UIMainMenuController::RateLater()
{
    if (rateLayer) rateLayer->SetActive(false);
    SelectSlotOneIfTheLayerHeldTheKeys();
}

void UIMainMenuController::SelectSlotOneIfTheLayerHeldTheKeys()
{
    // The layer's button goes away with it: the keys go back to slot 1, the
    // button Enter starts anyway, so the selection shows what Enter does.
    EventSystem* es = EventSystem::Current();
    UISystem* ui = UISystem::Current();
    // A selection that is still on a reachable button is left where it is.
    if (!es || !ui || KeyboardSelectionHeld()) return;
    // The first reachable button marked selectFirst wins; if there is none, the selection stays
    // unchanged.
    for (UIButton* b : ui->ReachableButtons())
        if (b->selectFirst) {
            es->SetSelected(&b->gameObject());
            return;
        }
}

void UIMainMenuController::GoToDataPrivacy()
{
    // The analytics keep the player's data-privacy page in the data folder,
    // so its address is there at once.
    PrivacyLinks::OpenDataPrivacyPage();
}

void UIMainMenuController::WatchAdToEarnRestart()
{
    // The reward goes into the counter: the event then refreshes it.
    if (GameState* gs = GameState::instance) gs->WatchAdToBankRestarts();
}

void UIMainMenuController::SFXToggle()
{
    if (!gameData) return;
    gameData->SFX = !gameData->SFX;
    // The music and the icon do not watch the option, so both are updated here after the flip.
    FollowSoundOption();
    RefreshSFXIcon();
}

// --- refreshes -----------------------------------------------------------------------

void UIMainMenuController::RefreshUI()
{
    RefreshSFXIcon();
    RefreshRestartCounters();
}

void UIMainMenuController::RefreshSFXIcon()
{
    UIImage* icon = sfxBtnIcon.get();
    if (!icon || !gameData) return;
    icon->sprite = gameData->SFX ? SFXOnSprite : SFXOffSprite;
}

void UIMainMenuController::RefreshRestartCounters()
{
    UIText* label = restartsCounter.get();
    if (!label || !gameData) return;
    const int r = gameData->restarts;
    // The unlimited count is a marker value, so it is shown as a symbol and not as its number. A
    // count of 3 shows "3".
    label->text = r == GameData::kUnlimitedRestarts ? kInfinity : std::to_string(r);
}

void UIMainMenuController::CheckpointRestartsChanged() { RefreshRestartCounters(); }

void UIMainMenuController::LevelSelectBtnPushed()
{
    GameState* gs = GameState::instance;
    if (gs && gs->HasChosenSlot()) {
        engine().LoadScene(kLevelSelectScene);
        return;
    }
    ChooseSlotForLevels(true);
    // The keys go to the first card, so Enter picks a slot rather than asking again.
    if (EventSystem* es = EventSystem::Current(); es && !deleteSaveDataBtns.empty() && deleteSaveDataBtns[0])
        if (Transform* card = deleteSaveDataBtns[0]->gameObject().transform().parent())
            es->SetSelected(&card->gameObject());
}

void UIMainMenuController::ChooseSlotForLevels(bool choosing)
{
    choosingForLevels_ = choosing;
    if (levelSlotPrompt) levelSlotPrompt->SetActive(choosing);
}

void UIMainMenuController::OptionsBtnPushed() { engine().LoadScene(kOptionsScene); }

// --- button bindings -------------------------------------------------------------------

bool UIMainMenuController::OnUIMessage(const std::string& name, const std::string& argument)
{
    // The table is searched first; a match runs the operation on this object and ignores the
    // argument.
    for (const Named& n : kOperations)
        if (name == n.name) {
            (this->*n.op)();
            return true;
        }
    if (name != "SlotBtnPushed") return false;
    int index = -1;
    auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), index);
    // The whole argument must be a number. "2" passes, "2x" stops before its end and an empty one
    // fails to parse, so both are refused. "-1" does parse and is turned away by the range check
    // in SlotBtnPushed.
    if (ec != std::errc() || end != argument.data() + argument.size()) {
        Log::Warning("UIMainMenuController: 'SlotBtnPushed' needs a slot number 0 to 2, not \"" + argument + "\"");
        // Still true, since the name was recognised and only its argument was bad.
        return true;
    }
    SlotBtnPushed(index);
    return true;
}

} // namespace QV
