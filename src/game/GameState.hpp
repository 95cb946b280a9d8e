#pragma once
#include <optional>
#include <string>

#include "game/AttemptStore.hpp"
#include "game/GameAds.hpp"
#include "game/GameData.hpp"
#include "game/GameDataFile.hpp"
#include "game/SaveSlot.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Event.hpp"
#include "platform/services/AnalyticsSdk.hpp"
#include "platform/services/StoreReviewClient.hpp"

namespace QV {

// The one game-state object of the app: created with the first scene, kept
// across every scene load, it holds the save record, the slot in use, the
// level, checkpoint, score and coins of the run, and decides which scene is
// loaded when a run starts, restarts or a level is finished. Reached through
// `instance`; a second one (from a later scene) destroys its own object.
//
// Its ad flow (the network's listener, the ad pause, the rewards) is `ads`;
// the operations other objects call stay here and hand over to it.
class GameState final : public Behaviour {
    SNW_COMPONENT(GameState)
public:
    static constexpr int kTargetFrameRate = 60; // frames per second
    static constexpr const char* kMainMenuScene = "MainMenu";
    static constexpr const char* kGameScene = "GameScene";
    static constexpr const char* kSolutionScene = "SolutionScene";
    static constexpr const char* kHintReward = "hint";
    static constexpr const char* kRestartReward = "restart";
    static constexpr const char* kEndOfLevelPlacement = "END_OF_LEVEL";
    static constexpr const char* kHintPlacement = "REWARDED_HINT";
    static constexpr const char* kRestartPlacement = "CHECKPOINT_RESTART_REWARD";
    static constexpr const char* kConsentPreference = "result_gdpr_sdk"; // 1: consent given
    static constexpr const char* kAppKeySetting = "adAppKey";
    static constexpr const char* kHintCardColour = "#2fa82f"; // the tip cards' green

    // The live game state; null until the first one is created.
    static inline GameState* instance = nullptr;

    GameData gameData;            // the save record
    bool checkpointReached = false;     // a checkpoint was touched in this attempt
    bool restartFromCheckpoint = false; // the scene now loading restarts from the checkpoint
    int checkpointID = 0;               // id of the checkpoint touched last
    std::string fileName = GameDataFile::kFileName; // the save file in the data folder
    int currentLevel = 0;               // zero-based index of the level being played
    int current_score = 0;              // score of the current run
    int checkpoint_score = 0;           // current_score when the checkpoint was touched
    // Raised when a restart from the checkpoint has been earned.
    Event<> checkpointRestartEarned;
    // Raised after AddCoins changed the coin count.
    Event<> coinAmountChanged;
    // --- ads ---------------------------------------------------------------------
    GameAds ads{*this};

    // --- review and analytics --------------------------------------------------
    StoreReviewClient reviewManager;
    std::optional<StoreReviewClient::ReviewInfo> playReviewInfo; // none until a request succeeds
    AnalyticsSdk::App* app = nullptr; // the analytics SDK's app handle once it is available

    // --- the hint's solution -----------------------------------------------------
    // The course segment the player last died in (empty: none known).
    std::string lastDeathSegment;
    // A solution is being replayed: it neither costs lives nor changes the save.
    bool replayingSolution = false;
    // The menu is reached straight from the death overlay or the ending: it
    // asks for no rating on that visit, only on a later one.
    bool menuAfterSetback = false;
    // Where the player last died (world x), so the hint shows a little past it.
    float lastDeathX = 0;
    // The checkpoint had been passed in the attempt that ended in that death.
    bool lastDeathPastCheckpoint = false;
    // Every attempt of this visit to a level or the course, for the montage at its end.
    AttemptStore attempts;

    ~GameState() override;
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;
    // Applies ad results (GameAds::Update).
    void Update() override;

    // The slot chosen in the main menu: one of gameData.saveSlots (slot 0
    // until the menu chooses).
    SaveSlot& currentSlot();
    int currentSlotIndex() const { return currentSlotIndex_; }
    // Makes slot `index` (0 to 2) the one in use; another index is logged and ignored.
    void SelectSlot(int index);
    // A slot was chosen in this run and is still in use: the level select plays in it.
    bool HasChosenSlot();

    void AddCoins(int amount);
    void IncreaseScore(int amount);
    void StartGame();
    void RestartLevel(bool fromCheckpoint);
    void LoadLevelWithIndex(int index);
    // The scene of level `index` in the level list ("Level1" for 0), "MainMenu"
    // for anything past the last.
    static std::string SceneForLevel(int index);
    void RunNextLevel(bool showAd);
    // Whether the slot in use has reached that level; level 0 always is.
    static bool IsLevelUnlocked(int levelIndex);
    void EarnedRestart();
    // A death's cost: one life from the slot in use (lives may go below zero,
    // down to the lowest 32-bit value, where they stay), saved. A slot not in
    // use becomes in use first, as the menu would make it.
    void LoseLife();
    // Notes where a death happened, for the hint's solution.
    void NoteDeathAt(float x);

    // Writes the record, unless the file found at loading could not be read:
    // that one is left as it is for the whole run.
    void SaveData();
    void LoadSaveData();

    // --- ads (the consent screen starts them) -----------------------------------
    void InitializeAds();
    // The death overlay's ad step: a banner, and every few deaths an interstitial.
    void ShowAD();
    void HideBannerAd();
    // A rewarded video for a hint or a checkpoint restart; false when none is loaded.
    bool WatchAdToEarnHint();
    bool WatchAdForRestarts();
    // The main menu's video: its "restart" reward is added to `restarts` and saved.
    bool WatchAdToBankRestarts();
    // Adds earned restarts (∞ stays ∞), saves.
    void BankRestarts(int amount);
    // The ad when a level is finished: a rewarded video, else an interstitial.
    void ShowEndOfLevelAd();
    void OnSceneUnload();
    void writeExternalStorageResponse(int result);
    void accessCoarseLocationResponse(int result);

    // --- analytics and review ------------------------------------------------------
    void InitializeAnalytics();
    void LaunchInAppReview();

    // `--seed N`: the game states created from now on seed the random source
    // with `seed` instead of the clock.
    static void SetSeedOverride(int seed);
    static void ClearSeedOverride();

private:
    static int ClockMilliseconds();
    // Starts the sequence RequestReviewInfo.
    void StartReviewPreparation();
    Sequence RequestReviewInfo();
    Sequence DoLaunchInAppReview();

    // The slot in use, made in use (as the menu does) before anything is written to it.
    SaveSlot& SlotPlayedIn();

    int currentSlotIndex_ = 0;
    bool slotChosen_ = false;          // SelectSlot ran in this run
    bool saveHeld_ = false; // the save file could not be read at loading; never written over
    static inline std::optional<int> seedOverride_;
};

} // namespace QV
