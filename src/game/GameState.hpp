#pragma once
#include <atomic>
#include <optional>
#include <string>

#include "game/GameData.hpp"
#include "game/GameDataFile.hpp"
#include "game/SaveSlot.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Event.hpp"
#include "platform/services/AnalyticsSdk.hpp"
#include "platform/services/IBannerAdListener.hpp"
#include "platform/services/IInterstitialAdListener.hpp"
#include "platform/services/IRewardedVideoAdListener.hpp"
#include "platform/services/StoreReviewClient.hpp"

class IAdNetwork;

namespace QV {

// The one game-state object of the app: created with the first scene, kept
// across every scene load, it holds the save record, the slot in use, the
// level, checkpoint, score and coins of the run, and decides which scene is
// loaded when a run starts, restarts or a level is finished. Reached through
// `instance`; a second one (from a later scene) destroys its own object.
//
// It is also the ad network's listener: the callbacks arrive on the
// network's thread and only store the reward and set the three process
// flags; Update, on the main thread, turns them into the ad pause, the
// rewards and their scene loads.
class GameState final : public Behaviour,
                        public IInterstitialAdListener,
                        public IBannerAdListener,
                        public IRewardedVideoAdListener {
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
    bool adIsShowing = false;  // a full-screen ad is on screen (read by the music player)
    std::string rewardName;    // name of the last reward
    double rewardAmount = 0;   // amount of the last reward
    // Set by the ad callbacks on the network's thread, cleared by Update.
    std::atomic<bool> processReward = false;        // a reward waits for the next frame
    std::atomic<bool> processAdShowing = false;     // a full-screen ad has just appeared
    std::atomic<bool> processAdStopShowing = false; // a full-screen ad has just gone
    float prevTimeScale = 1;   // the game clock's scale before the ad pause
    int deathsSinceLastAD = 0; // deaths since the last interstitial or rewarded video
    std::string appKey;        // the ad network's application key (settings.json)
    // s left of the interval after a hint reward; counts down on the game clock, held at 0.
    float rewarded_ad_countdown = 0;

    // --- review and analytics --------------------------------------------------
    StoreReviewClient reviewManager;
    std::optional<StoreReviewClient::ReviewInfo> playReviewInfo; // none until a request succeeds
    AnalyticsSdk::App* app = nullptr; // the analytics SDK's app handle once it is available

    // --- the hint's solution -----------------------------------------------------
    // The course segment the player last died in (empty: none known).
    std::string lastDeathSegment;
    // A solution is being replayed: it neither costs lives nor changes the save.
    bool replayingSolution = false;

    ~GameState() override;
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;
    // Applies ad results: a reward, the start of an ad pause, or its end, one per frame.
    void Update() override;

    // The slot chosen in the main menu: one of gameData.saveSlots (slot 0
    // until the menu chooses).
    SaveSlot& currentSlot();
    int currentSlotIndex() const { return currentSlotIndex_; }
    // Makes slot `index` (0 to 2) the one in use; another index is logged and ignored.
    void SelectSlot(int index);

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
    // down to the lowest 32-bit value, where they stay), saved.
    void LoseLife();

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
    // The ad when a level is finished: a rewarded video, else an interstitial.
    void ShowEndOfLevelAd();
    void OnSceneUnload();
    void writeExternalStorageResponse(int result);
    void accessCoarseLocationResponse(int result);

    // --- analytics and review ------------------------------------------------------
    void InitializeAnalytics();
    void LaunchInAppReview();

    // --- ad network callbacks (network thread) ------------------------------------
    void onInterstitialLoaded(bool isPrecache) override;
    void onInterstitialFailedToLoad() override;
    void onInterstitialShowFailed() override;
    void onInterstitialShown() override;
    void onInterstitialClosed() override;
    void onInterstitialClicked() override;
    void onInterstitialExpired() override;
    void onBannerLoaded(int height, bool isPrecache) override;
    void onBannerFailedToLoad() override;
    void onBannerShown() override;
    void onBannerShowFailed() override;
    void onBannerClicked() override;
    void onBannerExpired() override;
    void onRewardedVideoLoaded(bool isPrecache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoFinished(double amount, const std::string& name) override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoExpired() override;
    void onRewardedVideoClicked() override;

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
    // The ad network of the running engine; null when it has none.
    IAdNetwork* Ads() const;
    void ApplyReward();
    void BeginAdPause();
    void EndAdPause();
    // Stops the network's callbacks reaching this object.
    void StopListening();
    static int InterstitialInterval();
    static float RewardedAdInterval();

    int currentSlotIndex_ = 0;
    bool saveHeld_ = false; // the save file could not be read at loading; never written over
    static inline std::optional<int> seedOverride_;
};

} // namespace QV
