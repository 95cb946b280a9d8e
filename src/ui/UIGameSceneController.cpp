/*
 * Runs the in-game HUD and the layers over it: pause, death, checkpoint offer and ending. Buttons
 * reach it as named messages, which OnUIMessage looks up in two tables of member pointers, while
 * other objects call the public operations directly. What it shows comes from GameState: the
 * refresh methods copy coins, lives, scores and restarts into labels, driven by Start, Update, two
 * listeners and the opening of a layer. Pausing holds the clock in this object's name, so leaving
 * the pause layer has to release that hold. Touch input is kept in flags that messages set and
 * LateUpdate ages.
 */
#include "ui/UIGameSceneController.hpp"

#include <string>

#include "audio/BGMController.hpp"
#include "audio/SFXPlayer.hpp"
#include "game/GameOptions.hpp"
#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UICanvasGroup.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIText.hpp"
#include "platform/core/Translations.hpp"
#include "ui/OptionsScreen.hpp"
#include "ui/QuitPrompt.hpp"
#include "ui/SpeedrunTimer.hpp"

namespace QV {
namespace {
// Stands in for the number when the restarts equal kUnlimitedRestarts.
constexpr const char* kInfinity = "\xE2\x88\x9E";

// A reference that is unset in the scene is skipped, so a layout may leave out any object passed
// here.
void SetActive(const Ref<SceneObject>& obj, bool active)
{
    if (SceneObject* o = obj.get()) o->SetActive(active);
}
// Looks at the object's own active flag, so a hidden parent does not make this false.
bool IsShown(const Ref<SceneObject>& obj) { return obj && obj->activeSelf(); }
void SetText(const Ref<UIText>& label, const std::string& text)
{
    if (UIText* t = label.get()) t->text = text;
}
// Switches the whole object that carries the label, so anything else on that object goes with it.
void SetActive(const Ref<UIText>& label, bool active)
{
    if (UIText* t = label.get()) t->gameObject().SetActive(active);
}

using Operation = void (UIGameSceneController::*)();
using Switch = void (UIGameSceneController::*)(bool);
struct Named {
    const char* name;
    Operation op;
};
struct NamedSwitch {
    const char* name;
    Switch op;
};
// The names are the contract with the scene's buttons: a message must match one exactly, so
// renaming an entry cuts off the buttons that send the old name. A new button operation without an
// argument needs a row here.
constexpr Named kOperations[] = {
    {"PauseBtnPressed", &UIGameSceneController::PauseBtnPressed},
    {"OptionsBtnPressed", &UIGameSceneController::OptionsBtnPressed},
    {"ResumeBtnPressed", &UIGameSceneController::ResumeBtnPressed},
    {"GoToMainBtnPressed", &UIGameSceneController::GoToMainBtnPressed},
    {"NextLevel", &UIGameSceneController::NextLevel},
    {"WatchAdToEarnHint", &UIGameSceneController::WatchAdToEarnHint},
    {"WatchAdToEarnRestart", &UIGameSceneController::WatchAdToEarnRestart},
    {"PayToEarnRestart", &UIGameSceneController::PayToEarnRestart},
    {"UseRestartForCheckpoint", &UIGameSceneController::UseRestartForCheckpoint},
    {"EndRun", &UIGameSceneController::EndRun},
    {"SFXToggle", &UIGameSceneController::SFXToggle},
    {"DismissPermissionLayer", &UIGameSceneController::DismissPermissionLayer},
};
// These operations take a bool, sent as the text "true" or "false". For the inputs it means held
// or released; for RestartBtnPressed it means a restart from the checkpoint.
constexpr NamedSwitch kSwitches[] = {
    {"RestartBtnPressed", &UIGameSceneController::RestartBtnPressed},
    {"InputLeft", &UIGameSceneController::InputLeft},
    {"InputRight", &UIGameSceneController::InputRight},
    {"InputUp", &UIGameSceneController::InputUp},
    {"InputDown", &UIGameSceneController::InputDown},
};
} // namespace

UIGameSceneController::~UIGameSceneController()
{
    // The engine's own teardown destroys objects without OnDestroy.
    if (instance == this) instance = nullptr;
    // The hold on the clock belongs to this object, so one destroyed while paused has to give it
    // up here or the clock would stay stopped for whatever runs next.
    Time::Resume(this);
}

void UIGameSceneController::Fields(FieldVisitor& v)
{
    v("pauseLayer", pauseLayer);
    v("deathLayer", deathLayer);
    v("endingLayer", endingLayer);
    v("pauseBtn", pauseBtn);
    v("checkpointRestartLayer", checkpointRestartLayer);
    v("livesCounterPauseLayer", livesCounterPauseLayer);
    v("livesCounterDeathLayer", livesCounterDeathLayer);
    v("currentScoreLabel", currentScoreLabel);
    v("bestScoreLabel", bestScoreLabel);
    v("coinCounterText", coinCounterText);
    v("arrowCounter", arrowCounter);
    v("arrowCounterText", arrowCounterText);
    v("leftButton", leftButton);
    v("rightButton", rightButton);
    v("userPermissionLayer", userPermissionLayer);
    v("rateAppLayer", rateAppLayer);
    v("restartsCounter", restartsCounter);
    v("restartsCounterPause", restartsCounterPause);
    v("restartsCounterEnd", restartsCounterEnd);
    v("normalButtonsEnd", normalButtonsEnd);
    v("checkpointButtonsEnd", checkpointButtonsEnd);
    v("plusEnd", plusEnd);
    v("plusPause", plusPause);
    v("inputLeft", inputLeft_);
    v("inputRight", inputRight_);
    v("rawInputUp", rawInputUp_);
    v("inputUp", inputUp_);
    v("inputUpReleased", inputUpReleased_);
    v("inputDown", inputDown_);
    v("BGMController", BGMController);
    v("sfxBtnIcon", sfxBtnIcon);
    v("SFXOnSprite", SFXOnSprite);
    v("SFXOffSprite", SFXOffSprite);
    v("inputUpPrevFrame", inputUpPrevFrame_);
    v("downArrow", downArrow);
    v("leftArrow", leftArrow);
    v("rightArrow", rightArrow);
    v("upArrow", upArrow);
    v("shootArrow", shootArrow);
    v("dialogBoxDelegate", dialogBoxDelegate);
    v("touchControls", touchControls);
    v("assistsLabel", assistsLabel);
    v("courseScoreCounters", courseScoreCounters);
    v("countersBar", countersBar);
    v("rightOfCourseScore", rightOfCourseScore);
    v("courseScoreWidth", courseScoreWidth);
    v("deathPanel", deathPanel);
    v("deathPanelBesideX", deathPanelBesideX);
    v("deathRestartButton", deathRestartButton);
    v("useRestartButton", useRestartButton);
    v("useRestartLabel", useRestartLabel);
    v("payButton", payButton);
    v("payLabel", payLabel);
    v("refuseSound", refuseSound);
    v("offerSprite", offerSprite);
    v("offerPressedSprite", offerPressedSprite);
    v("refusedSprite", refusedSprite);
    v("refusedPressedSprite", refusedPressedSprite);
}

// --- lifecycle -------------------------------------------------------------------

void UIGameSceneController::Start()
{
    instance = this;
    if (GameState* gs = GameState::instance) {
        // Both listeners capture this object and are registered with it as their owner. A
        // checkpoint restart that is earned leads straight to the restart, while a change in coins
        // updates the counter and also the offers, because it can make the checkpoint affordable.
        gs->checkpointRestartEarned.Add([this] { CheckpointRestartEarned(); }, this);
        gs->coinAmountChanged.Add([this] {
            UpdateCoinCounter();
            RefreshCheckpointOffers();
        }, this);
    }
    RefreshUI();
    RefreshRestartCounters();
    // Set once here as well as in Update, so the controls match the last used device from the
    // start.
    ShowTouchControls(Input::LastDevice() == InputDevice::Touch);
    // A course tells its total at its own start, before or after this one.
    if (!courseCounts_) ShowCourseScore(false);
}

void UIGameSceneController::Update()
{
    ShowTouchControls(Input::LastDevice() == InputDevice::Touch);
    // The in-play bar shows the score, which rises at each segment's end.
    UpdateScoreCounters();
    UpdateAssistsLabel();
    // The options and quit layers over the pause layer have the keys to themselves.
    if (OptionsScreen::IsOpen() || QuitPrompt::IsOpen()) return;
    // The paused case returns on its own, so one press of the pause key cannot close the layer and
    // open it again in the same frame. Losing the focus while paused changes nothing.
    if (IsPaused()) {
        if (Input::GetKeyDown(Key::Pause)) ResumeBtnPressed();
        return;
    }
    // Keys pause only when the pause button could be pressed: not behind the
    // death overlay or the ending.
    bool wantsPause = Input::GetKeyDown(Key::Pause) || Input::FocusLostThisFrame();
    // HideControls deactivates the pause button, so this test already fails during the delay
    // between a death and its overlay.
    if (wantsPause && IsShown(pauseBtn)) PauseBtnPressed();
}

void UIGameSceneController::LateUpdate()
{
    // Turns the held state of the up button into two short signals. After a press, inputUp_ lasts
    // until the next LateUpdate, while rawInputUp_ stays set as long as the button is held. After
    // the release, the first LateUpdate raises inputUpReleased_ and the following one clears it,
    // so other code can see the release for one frame. Clearing the old release has to come first,
    // or the new one would be wiped at once.
    if (inputUpReleased_) inputUpReleased_ = false;
    if (rawInputUp_) {
        inputUpPrevFrame_ = true;
        inputUp_ = false;
        return;
    }
    // Only a press that an earlier LateUpdate saw as held counts as released here.
    if (inputUpPrevFrame_) inputUpReleased_ = true;
    inputUpPrevFrame_ = false;
}

void UIGameSceneController::OnDestroy()
{
    if (instance == this) instance = nullptr;
    // A pause layer that goes with its scene holds the clock no longer.
    Time::Resume(this);
}

bool UIGameSceneController::IsPaused() const { return IsShown(pauseLayer); }

// --- operations other objects call -----------------------------------------------

void UIGameSceneController::HideControls()
{
    // The list holds pointers to the members, so the references themselves are not copied.
    for (const Ref<SceneObject>* obj : {&pauseBtn, &downArrow, &leftArrow, &rightArrow, &upArrow, &shootArrow})
        SetActive(*obj, false);
}

void UIGameSceneController::ShowDeathLayer(float delay)
{
    // The controls go at once, before either delayed call, so the player cannot pause during the
    // wait.
    HideControls();
    // The ad is asked for kBannerLead ahead of the overlay. With a delay of 2 s and a lead of 0.5
    // s it would come at 1.5 s and the overlay at 2 s.
    Invoke("DoShowBanner", delay - kBannerLead, [] {
        if (GameState* gs = GameState::instance) gs->ShowAD();
    });
    Invoke("DoShowDeathLayer", delay, [this] { DoShowDeathLayer(); });
}

void UIGameSceneController::DoShowDeathLayer()
{
    // The piano's death at the very end comes after the ending layer, which stays in view.
    if (IsShown(endingLayer)) return;
    // Lives, coins and scores are brought up to date before the layer becomes visible.
    RefreshUI();
    SetActive(deathLayer, true);
    GameState* gs = GameState::instance;
    // The checkpoint offer appears only if the run has reached a checkpoint; without a GameState
    // the plain overlay is shown.
    ShowCheckpointPanel(gs && gs->checkpointReached);
}

void UIGameSceneController::ShowCheckpointPanel(bool shown)
{
    SetActive(checkpointRestartLayer, shown);
    // The death panel moves aside to make room for the checkpoint panel and returns to 0 when that
    // is hidden. The position is set outright, not shifted, so repeated calls do no harm.
    if (UIRect* panel = deathPanel.get()) panel->position.x = shown ? deathPanelBesideX : 0;
    if (shown) RefreshCheckpointOffers();
}

void UIGameSceneController::ShowEndingLayer()
{
    // The timer is stopped first, so the time spent on the ending layer is not part of the run.
    SpeedrunTimer::FinishRun();
    HideControls();
    RefreshRestartCounters();
    SetActive(endingLayer, true);
    // The next level starts by itself after the delay, through the same method that the button
    // message "NextLevel" calls.
    Invoke("NextLevel", kEndingNextLevelDelay, [this] { NextLevel(); });
}

void UIGameSceneController::UpdateArrowCounter(int amount)
{
    // An amount of 3 shows "x3". At 0 the counter and the shoot button both disappear, so there is
    // no button to press without arrows.
    SetText(arrowCounterText, "x" + std::to_string(amount));
    if (arrowCounter) arrowCounter->SetActive(amount > 0);
    if (shootArrow) shootArrow->SetActive(amount > 0);
}

void UIGameSceneController::muteBGM() { SetTempMute(true); }

void UIGameSceneController::unmuteBGM() { SetTempMute(false); }

void UIGameSceneController::SetTempMute(bool muted)
{
    // Leaves the music's flag as it is when the SFX setting is off, or when there is no GameState
    // or music controller.
    GameState* gs = GameState::instance;
    if (gs && gs->gameData.SFX)
        if (QV::BGMController* music = Music()) music->tempMute = muted;
}

// --- operations bound to the buttons -------------------------------------------

void UIGameSceneController::PauseBtnPressed()
{
    // Both refreshes run before the layer is shown, because the restart counters are not part of
    // RefreshUI.
    RefreshUI();
    RefreshRestartCounters();
    SetActive(pauseLayer, true);
    // Held, not zeroed: a dialog box open underneath must not start the clock again.
    Time::Stop(this);
    if (QV::BGMController* music = Music()) music->gamePaused = true;
}

void UIGameSceneController::OptionsBtnPressed()
{
    // The check keeps repeated presses from stacking a second options screen.
    if (!OptionsScreen::IsOpen()) OptionsScreen::Open(engine());
}

void UIGameSceneController::ResumeBtnPressed()
{
    // Undoes the three effects of PauseBtnPressed: the layer, the hold on the clock and the
    // music's paused flag. A new effect of pausing needs its counterpart here.
    SetActive(pauseLayer, false);
    Time::Resume(this);
    if (QV::BGMController* music = Music()) music->gamePaused = false;
}

void UIGameSceneController::NoteSetback()
{
    // A rating asked for right after a death or over the ending's close asks at the worst moment.
    GameState* gs = GameState::instance;
    // Judged by which layers are showing, so it has to be called while the current scene is still
    // up. Leaving from the pause layer alone does not count as a setback.
    if (gs && (IsShown(deathLayer) || IsShown(endingLayer))) gs->menuAfterSetback = true;
}

void UIGameSceneController::GoToMainBtnPressed()
{
    // Noted before the scene load, as the layers it looks at belong to the scene being left.
    NoteSetback();
    // Releasing the hold and setting the scale are separate steps: the first ends this object's
    // pause, the second puts back the speed the player chose.
    Time::Resume(this);
    Time::SetTimeScale(GameOptions::TimeScale()); // the game-speed assist, not full speed
    engine().LoadScene(GameState::kMainMenuScene);
}

void UIGameSceneController::RestartBtnPressed(bool fromCheckpoint)
{
    Time::Resume(this);
    Time::SetTimeScale(GameOptions::TimeScale()); // the game-speed assist, not full speed
    // GameState carries out the restart; the flag only tells it whether to start from the
    // checkpoint or from the beginning.
    if (GameState* gs = GameState::instance) gs->RestartLevel(fromCheckpoint);
}

void UIGameSceneController::NextLevel()
{
    NoteSetback(); // the next level, if any, clears it again
    if (GameState* gs = GameState::instance) gs->RunNextLevel(true);
}

void UIGameSceneController::WatchAdToEarnHint()
{
    if (GameState* gs = GameState::instance) gs->WatchAdToEarnHint();
}

void UIGameSceneController::WatchAdToEarnRestart()
{
    if (GameState* gs = GameState::instance) gs->WatchAdForRestarts();
}

void UIGameSceneController::PayToEarnRestart()
{
    GameState* gs = GameState::instance;
    if (!gs) return;
    // Checked again on the press, because the button stays pressable when the coins do not
    // suffice. Having exactly the price is enough.
    if (gs->gameData.coins < kCheckpointRestartPrice) {
        Refuse();
        return;
    }
    // The price is taken and saved before the restart, so the payment is stored by the time the
    // level starts again.
    gs->gameData.coins -= kCheckpointRestartPrice;
    gs->SaveData();
    gs->RestartLevel(true);
}

void UIGameSceneController::UseRestartForCheckpoint()
{
    GameState* gs = GameState::instance;
    if (!gs) return;
    // A reference, so that the subtraction below changes the saved game data and not a copy.
    int32_t& restarts = gs->gameData.restarts;
    if (restarts <= 0) {
        Refuse();
        return;
    }
    // The unlimited value is a marker, not a stock. Subtracting from it would turn it into an
    // ordinary count that runs out.
    if (restarts != GameData::kUnlimitedRestarts) restarts -= 1;
    gs->SaveData();
    // Goes through the button's handler, which also releases the clock and restores the game
    // speed.
    RestartBtnPressed(true);
}

void UIGameSceneController::Refuse()
{
    GameState* gs = GameState::instance;
    // A refusal changes no game data; its answer is a sound, which the SFX setting can silence.
    if (gs && gs->gameData.SFX) SFXPlayer::Play(refuseSound);
}

// Turns down the checkpoint offer without restarting: the panel closes, the death panel goes back
// to its place and the overlay's own buttons remain.
void UIGameSceneController::EndRun()
{
    ShowCheckpointPanel(false);
    // The declined panel took the selection with it: Enter goes on with the overlay's restart.
    if (EventSystem* es = EventSystem::Current(); es && deathRestartButton) es->SetSelected(deathRestartButton.get());
}

// Rewrites both offers from the current coins and restarts. It runs when the checkpoint panel
// opens and whenever the coins change, so a panel already on view follows a coin reward.
void UIGameSceneController::RefreshCheckpointOffers()
{
    GameState* gs = GameState::instance;
    if (!gs) return;
    const int coins = gs->gameData.coins;
    const bool canPay = coins >= kCheckpointRestartPrice;
    std::string pay = Tr(N_("PAY 100 COINS"));
    if (!canPay) {
        // The missing amount is filled in after the translation, so each language can place the
        // number where it needs it. At a price of 100, a player with 30 coins reads 70 in that
        // place.
        pay = Tr(N_("NEED %d MORE COINS"));
        // A translation that lacks the placeholder is shown as it stands; without this check,
        // replace would throw on the npos position.
        if (size_t at = pay.find("%d"); at != std::string::npos)
            pay.replace(at, 2, std::to_string(kCheckpointRestartPrice - coins));
    }
    ShowOffer(payButton, payLabel, canPay, pay);
    const bool hasRestart = gs->gameData.restarts > 0;
    // One flag picks both the wording and the look, so the two cannot disagree.
    ShowOffer(useRestartButton, useRestartLabel, hasRestart, Tr(hasRestart ? N_("USE 1 RESTART") : N_("NO RESTARTS LEFT")));
}

void UIGameSceneController::ShowOffer(const Ref<UIButton>& button, const Ref<UIText>& label, bool payable,
                                      const std::string& text)
{
    // The label is handled before the button is checked, so it is still updated when no button is
    // set.
    SetText(label, text);
    if (UIText* t = label.get()) t->colour = payable ? Colour::White() : kRefusedTextColour;
    UIButton* b = button.get();
    if (!b) return;
    // Still pressable, so a press is answered with the refusal sound.
    b->pressedSprite = payable ? offerPressedSprite : refusedPressedSprite;
    // The resting picture belongs to the image on the button's object, while the pressed picture
    // belongs to the button. Both have to change together, or a press would show the other state.
    if (UIImage* img = b->gameObject().GetComponent<UIImage>()) img->sprite = payable ? offerSprite : refusedSprite;
}

void UIGameSceneController::SFXToggle()
{
    GameState* gs = GameState::instance;
    if (!gs) return;
    // This one setting also decides whether the refusal sound plays and whether the temporary
    // music mute has an effect.
    gs->gameData.SFX = !gs->gameData.SFX;
    RefreshSFXIcon();
}

void UIGameSceneController::SetMoveButtonHeld(const Ref<UIImage>& picture, bool held)
{
    // Only the opacity tells held from idle; the white tint leaves the picture's own colours
    // unchanged.
    if (UIImage* img = picture.get()) img->colour = {1, 1, 1, held ? kHeldAlpha : kIdleAlpha};
}

// Shared by left and right: the caller passes the input flag to write, by reference, with the
// button object and picture that belong to it.
void UIGameSceneController::HoldMoveButton(bool& flag, const Ref<SceneObject>& arrow, const Ref<UIImage>& picture,
                                           bool held)
{
    flag = held;
    // The selection moves to the arrow on a press; a release leaves it there.
    if (held)
        if (EventSystem* es = EventSystem::Current()) es->SetSelected(arrow.get());
    SetMoveButtonHeld(picture, held);
}

void UIGameSceneController::InputLeft(bool state) { HoldMoveButton(inputLeft_, leftArrow, leftButton, state); }

void UIGameSceneController::InputRight(bool state) { HoldMoveButton(inputRight_, rightArrow, rightButton, state); }

void UIGameSceneController::InputUp(bool state)
{
    // Both flags start together on a press, but LateUpdate clears inputUp_ early and needs
    // rawInputUp_ to know that the button is still down. A release clears both, and LateUpdate
    // then reports it.
    inputUp_ = state;
    rawInputUp_ = state;
}

void UIGameSceneController::InputDown(bool state) { inputDown_ = state; }

void UIGameSceneController::DismissPermissionLayer() {}

// --- refreshes -------------------------------------------------------------------

void UIGameSceneController::RefreshUI()
{
    // Without a GameState the counters keep their texts.
    if (GameState* gs = GameState::instance) {
        std::string lives = "x" + std::to_string(gs->currentSlot().lives);
        SetText(livesCounterDeathLayer, lives);
        SetText(livesCounterPauseLayer, lives);
        UpdateCoinCounter();
        UpdateScoreCounters();
    }
    RefreshSFXIcon();
}

void UIGameSceneController::UpdateScoreCounters()
{
    GameState* gs = GameState::instance;
    if (!gs) return;
    // Called every frame, so it returns early unless a value differs from the one last written.
    // Text changed from elsewhere would not be noticed here.
    if (gs->current_score == shownScore_ && gs->gameData.bestScore == shownBestScore_) return;
    // A score of 3 with a total of 8 reads "3/8".
    const std::string outOf = "/" + std::to_string(segmentTotal_);
    if (gs->current_score != shownScore_) SetText(currentScoreLabel, std::to_string(gs->current_score) + outOf);
    if (gs->gameData.bestScore != shownBestScore_)
        SetText(bestScoreLabel, std::to_string(gs->gameData.bestScore) + outOf);
    shownScore_ = gs->current_score;
    shownBestScore_ = gs->gameData.bestScore;
}

void UIGameSceneController::ShowCourseScore(bool shown)
{
    // The stored flag has the opposite sense, so unequal values mean that the wanted state is
    // already in place. This guard matters because the layout below is changed by relative shifts:
    // showing twice would widen the bar twice.
    if (courseScoreHidden_ != shown) return;
    courseScoreHidden_ = !shown;
    for (const Ref<SceneObject>& counter : courseScoreCounters) SetActive(counter, shown);
    // Hiding and showing use the same width with opposite signs. With a width of 120, hiding makes
    // the bar 120 narrower and moves the elements to its right 120 to the left, and showing puts
    // both back.
    const float shift = shown ? courseScoreWidth : -courseScoreWidth;
    if (UIRect* bar = countersBar.get()) bar->size.x += shift;
    for (const Ref<UIRect>& rect : rightOfCourseScore)
        if (UIRect* r = rect.get()) r->position.x += shift;
}

void UIGameSceneController::SetSegmentTotal(int total)
{
    // Set so that Start leaves the score visible when the total arrives first. If Start ran first
    // and hid it, the next call brings it back.
    courseCounts_ = true;
    ShowCourseScore(true);
    segmentTotal_ = total;
    // A new total changes both texts even when the scores stay the same. Setting the remembered
    // values to -1 makes scores of 0 or more count as changed, so both labels are rewritten.
    shownScore_ = shownBestScore_ = -1;
    UpdateScoreCounters();
}

void UIGameSceneController::RefreshSFXIcon()
{
    GameState* gs = GameState::instance;
    UIImage* icon = sfxBtnIcon.get();
    if (!gs || !icon) return;
    icon->sprite = gs->gameData.SFX ? SFXOnSprite : SFXOffSprite;
}

void UIGameSceneController::UpdateCoinCounter()
{
    if (GameState* gs = GameState::instance) SetText(coinCounterText, "x" + std::to_string(gs->gameData.coins));
}

void UIGameSceneController::RefreshRestartCounters()
{
    GameState* gs = GameState::instance;
    if (!gs) return;
    const int r = gs->gameData.restarts;
    const std::string text = r == GameData::kUnlimitedRestarts ? kInfinity : std::to_string(r);
    for (const Ref<UIText>* label : {&restartsCounter, &restartsCounterPause, &restartsCounterEnd})
        SetText(*label, text);
    // With no restarts left, the pause and ending layers show a plus in place of their counter.
    // The third counter stays visible and reads "0".
    const bool none = r == 0;
    SetActive(plusEnd, none);
    SetActive(plusPause, none);
    SetActive(restartsCounterEnd, !none);
    SetActive(restartsCounterPause, !none);
}

void UIGameSceneController::CheckpointRestartEarned()
{
    // Nothing is deducted here, unlike the paid ways to the checkpoint: the restart was already
    // earned when the listener from Start calls this.
    if (GameState* gs = GameState::instance) gs->RestartLevel(true);
}

void UIGameSceneController::UpdateAssistsLabel()
{
    UIText* label = assistsLabel.get();
    if (!label) return;
    const GameOptions& o = GameOptions::current();
    // The label changes only with the options; no catalogue look-ups every frame.
    const std::string key = std::to_string(o.gameSpeed) + (o.jumpBuffer ? "+" : "-") + o.language;
    if (key == shownAssists_) return;
    shownAssists_ = key;
    std::string text;
    // Normal speed is left out. Speed 80 with the jump buffer gives "SPEED 80%" and "JUMP BUFFER"
    // with two spaces between; with neither assist the text is empty and the label's object is
    // switched off.
    if (o.gameSpeed != 100) text = Tr("SPEED") + " " + std::to_string(o.gameSpeed) + "%";
    if (o.jumpBuffer) text += (text.empty() ? "" : "  ") + Tr("JUMP BUFFER");
    if (label->gameObject().activeSelf() != !text.empty()) label->gameObject().SetActive(!text.empty());
    label->text = text;
}

void UIGameSceneController::ShowTouchControls(bool shown)
{
    // Fades the group instead of deactivating it, so the active flags of the single buttons, which
    // HideControls and UpdateArrowCounter set, are left alone.
    if (UICanvasGroup* g = touchControls.get()) g->alpha = shown ? 1.f : 0.f;
}

// Prefers the controller assigned in the scene and otherwise takes the shared instance. The result
// can be null, so callers check it. The type needs its QV:: prefix because the member of the same
// name hides it inside the class.
QV::BGMController* UIGameSceneController::Music() const
{
    return BGMController ? BGMController.get() : QV::BGMController::instance;
}

// --- button bindings -------------------------------------------------------------

bool UIGameSceneController::OnUIMessage(const std::string& name, const std::string& argument)
{
    for (const Named& n : kOperations)
        if (name == n.name) {
            (this->*n.op)();
            return true;
        }
    for (const NamedSwitch& n : kSwitches)
        if (name == n.name) {
            // The match is exact: "True" or an empty argument gets the warning and the operation
            // is not run. The result is still true, because the name itself was recognised.
            if (argument != "true" && argument != "false") {
                Log::Warning("UIGameSceneController: '" + name + "' needs the argument \"true\" or \"false\", not \"" +
                             argument + "\"");
                return true;
            }
            (this->*n.op)(argument == "true");
            return true;
        }
    // Tells the caller that the name is in neither table.
    return false;
}

} // namespace QV
