#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Colour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

class SceneObject;
class UIButton;
class UICanvasGroup;
class UIImage;
class UIRect;
class UIText;

namespace QV {

class BGMController;

// The HUD of a level: counters for lives, coins, score and best score, the
// on-screen movement buttons whose state the player reads as input, the pause
// layer, the death overlay with its checkpoint-restart panel, the ending layer
// and the sound toggle. Its layers and buttons are objects of the level's
// scene (the "HUD" template); the buttons reach the operations below through
// their bindings (OnUIMessage). Other objects reach it through `instance`,
// which is null in a scene without a HUD.
class UIGameSceneController final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(UIGameSceneController)
public:
    // The HUD of the running scene, set on its first frame.
    static inline UIGameSceneController* instance = nullptr;

    Ref<SceneObject> pauseLayer;
    Ref<SceneObject> deathLayer;
    Ref<SceneObject> endingLayer;
    Ref<SceneObject> pauseBtn;
    Ref<SceneObject> checkpointRestartLayer; // shown on top of the death overlay
    Ref<UIText> livesCounterPauseLayer;
    Ref<UIText> livesCounterDeathLayer;
    Ref<UIText> currentScoreLabel;
    Ref<UIText> bestScoreLabel;
    Ref<UIText> coinCounterText;
    Ref<SceneObject> arrowCounter; // shown while the player carries arrows
    Ref<UIText> arrowCounterText;
    Ref<UIImage> leftButton;  // picture of the left movement button
    Ref<UIImage> rightButton; // picture of the right movement button
    Ref<SceneObject> userPermissionLayer; // shown and hidden by the scene alone
    Ref<SceneObject> rateAppLayer;        // shown and hidden by the scene alone
    Ref<UIText> restartsCounter;
    Ref<UIText> restartsCounterPause;
    Ref<UIText> restartsCounterEnd;
    Ref<SceneObject> normalButtonsEnd;     // shown and hidden by the scene alone
    Ref<SceneObject> checkpointButtonsEnd; // shown and hidden by the scene alone
    Ref<SceneObject> plusEnd;  // badges beside the restart counters when the count is 0
    Ref<SceneObject> plusPause;
    // The scene's music player; the running one when the scene leaves it empty.
    Ref<QV::BGMController> BGMController;
    Ref<UIImage> sfxBtnIcon;
    AssetHandle<Sprite> SFXOnSprite;
    AssetHandle<Sprite> SFXOffSprite;
    Ref<SceneObject> downArrow;
    Ref<SceneObject> leftArrow;
    Ref<SceneObject> rightArrow;
    Ref<SceneObject> upArrow;
    Ref<SceneObject> shootArrow;
    Ref<SceneObject> dialogBoxDelegate; // set in the scene; no operation uses it
    // The on-screen buttons' group: drawn while the player uses touch or the
    // mouse, hidden (yet still touchable) while keys or a gamepad are in use.
    Ref<UICanvasGroup> touchControls;
    // "SPEED 50%  JUMP BUFFER": the assists in use, shown while any is on.
    Ref<UIText> assistsLabel;
    // The course's segment score and best score (icons and labels): hidden in
    // a scene no course counts segments in, where they would mean nothing.
    std::vector<Ref<SceneObject>> courseScoreCounters;
    // The counters bar, and what stands right of the score in it: the bar
    // closes up over the score's place when the score is hidden.
    Ref<UIRect> countersBar;
    std::vector<Ref<UIRect>> rightOfCourseScore;
    float courseScoreWidth = 46; // pixels of the bar the score takes
    // The death overlay's panel moves aside for the checkpoint panel, so both read in full.
    Ref<UIRect> deathPanel;
    float deathPanelBesideX = -112; // pixels from the centre while the checkpoint panel shows
    Ref<SceneObject> deathRestartButton; // where the keys go after NO THANKS
    // The checkpoint panel's paid offers: a restart from the count, or 100 coins.
    Ref<UIButton> useRestartButton;
    Ref<UIText> useRestartLabel;
    Ref<UIButton> payButton;
    Ref<UIText> payLabel;
    AssetHandle<AudioClip> refuseSound; // an offer pressed that cannot be paid
    AssetHandle<Sprite> offerSprite;    // an offer that can be paid
    AssetHandle<Sprite> offerPressedSprite;
    AssetHandle<Sprite> refusedSprite;  // and one that cannot, drawn as disabled
    AssetHandle<Sprite> refusedPressedSprite;

    static constexpr int kCheckpointRestartPrice = 100; // coins
    static constexpr int kDefaultSegmentTotal = 30;     // segments the score counts out of, without a course
    static constexpr float kBannerLead = 0.5f;          // s: the ad step comes this much before the overlay
    static constexpr float kEndingNextLevelDelay = 10;  // s on the ending layer
    static constexpr float kHeldAlpha = 1;              // movement button picture while held
    static constexpr float kIdleAlpha = 0.5f;           // and while not
    static constexpr Colour kRefusedTextColour = Colour::FromRGBA(0x1a1626ff); // dark ink of a grey button

    ~UIGameSceneController() override;
    void Fields(FieldVisitor& v) override;

    // First frame: becomes `instance`, listens to the game state's events, refreshes.
    void Start() override;
    // Pause keys, focus loss, which controls are in view and the score counters.
    void Update() override;
    // The jump button's frame bookkeeping.
    void LateUpdate() override;
    void OnDestroy() override;

    // --- operations other objects call -----------------------------------------
    void ShowDeathLayer(float delay);
    void ShowEndingLayer();
    // The player's arrows: the counter and the shoot button show while it carries any.
    void UpdateArrowCounter(int amount);
    void muteBGM();
    void unmuteBGM();

    // --- operations bound to the HUD's buttons ---------------------------------
    void PauseBtnPressed();
    // Opens the options layer over the pause layer.
    void OptionsBtnPressed();
    void ResumeBtnPressed();
    void GoToMainBtnPressed();
    void RestartBtnPressed(bool fromCheckpoint);
    void NextLevel();
    void WatchAdToEarnHint();
    void WatchAdToEarnRestart();
    void PayToEarnRestart();
    // A checkpoint restart paid with one restart of the count (∞ never runs out).
    void UseRestartForCheckpoint();
    void EndRun();
    void SFXToggle();
    void InputLeft(bool state);
    void InputRight(bool state);
    void InputUp(bool state);
    void InputDown(bool state);
    // Empty on purpose: no button calls it, and the scene hides the
    // permission layer itself.
    void DismissPermissionLayer();

    // --- refreshes ----------------------------------------------------------------
    void RefreshUI();
    void RefreshSFXIcon();
    void UpdateCoinCounter();
    void RefreshRestartCounters();
    void CheckpointRestartEarned();
    // The paid offers as enabled or disabled, with what they still need.
    void RefreshCheckpointOffers();

    // The buttons' bindings: the operation names above, "true"/"false" for a bool.
    bool OnUIMessage(const std::string& name, const std::string& argument) override;

    bool IsPaused() const;

    // --- the on-screen buttons as the player reads them (runtime state) ---------
    bool inputLeft() const { return inputLeft_; }             // the left button is held
    bool inputRight() const { return inputRight_; }           // the right button is held
    bool rawInputUp() const { return rawInputUp_; }           // the jump button is held
    bool inputUp() const { return inputUp_; }                 // the jump button went down in this frame
    bool inputUpReleased() const { return inputUpReleased_; } // the jump button came up in the previous frame
    bool inputDown() const { return inputDown_; }             // the down button is held

    // The score labels count out of this many segments: a course tells the
    // HUD its own length, which grows as segments are added.
    void SetSegmentTotal(int total);
    int segmentTotal() const { return segmentTotal_; }

private:
    void HideControls();
    void ShowCheckpointPanel(bool shown);
    void ShowOffer(const Ref<UIButton>& button, const Ref<UIText>& label, bool payable, const std::string& text);
    void Refuse();
    void NoteSetback();
    void DoShowDeathLayer();
    // The score and best score labels, rewritten only when a value changed.
    void UpdateScoreCounters();
    void ShowTouchControls(bool shown);
    void UpdateAssistsLabel();
    void SetMoveButtonHeld(const Ref<UIImage>& picture, bool held);
    // A movement button's input flag, its selection and its picture.
    void HoldMoveButton(bool& flag, const Ref<SceneObject>& arrow, const Ref<UIImage>& picture, bool held);
    // The music's quiet around a jingle; only while sound is on.
    void SetTempMute(bool muted);
    QV::BGMController* Music() const;

    // Shows or hides the course's score counters, closing up the bar behind them.
    void ShowCourseScore(bool shown);
    bool courseCounts_ = false;       // a course told the segment total
    bool courseScoreHidden_ = false;
    int shownScore_ = -1; // the scores the labels show, -1 before the first refresh
    int shownBestScore_ = -1;
    std::string shownAssists_; // the options the assists label was last written for
    int segmentTotal_ = kDefaultSegmentTotal;
    // Set by the buttons and the late step, read by the player: no scene sets them.
    bool inputLeft_ = false;
    bool inputRight_ = false;
    bool rawInputUp_ = false;
    bool inputUp_ = false;
    bool inputUpReleased_ = false;
    bool inputDown_ = false;
    bool inputUpPrevFrame_ = false; // the jump button was held at the end of the last frame
};

} // namespace QV
