#pragma once
#include <optional>
#include <string>

#include "game/GameData.hpp"
#include "game/GameDataFile.hpp"
#include "game/SaveSlot.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Event.hpp"

namespace QV {

// The one game-state object of the app: created with the first scene, kept
// across every scene load, it holds the save record, the slot in use, the
// level, checkpoint, score and coins of the run, and decides which scene is
// loaded when a run starts, restarts or a level is finished. Reached through
// `instance`; a second one (from a later scene) destroys its own object.
class GameState final : public Behaviour {
    SNW_COMPONENT(GameState)
public:
    static constexpr int kTargetFrameRate = 60; // frames per second
    static constexpr int kLevelCount = 5;       // "Level1" .. "Level5"
    static constexpr const char* kMainMenuScene = "MainMenu";
    static constexpr const char* kGameScene = "GameScene";
    static constexpr const char* kLevelScenePrefix = "Level";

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
    // A full-screen ad is on screen; set by the ad logic, read by the music player.
    bool adIsShowing = false;

    ~GameState() override;
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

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
    // "Level1" .. "Level5" for 0 .. 4, "MainMenu" for anything else.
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

    // The ad shown when a level is finished. No ad network is wired in yet,
    // so none is shown.
    void ShowEndOfLevelAd();
    // The death overlay's ad step (a banner, every few deaths an interstitial),
    // and the rewarded videos for a hint and for a checkpoint restart. No ad
    // network is wired in yet: nothing shows and no reward comes.
    void ShowAD();
    void WatchAdToEarnHint();
    void WatchAdForRestarts();

    // `--seed N`: the game states created from now on seed the random source
    // with `seed` instead of the clock.
    static void SetSeedOverride(int seed);
    static void ClearSeedOverride();

private:
    static int ClockMilliseconds();
    // Prepares the store's in-app review. No review client exists yet.
    void StartReviewPreparation();

    int currentSlotIndex_ = 0;
    bool saveHeld_ = false; // the save file could not be read at loading; never written over
    static inline std::optional<int> seedOverride_;
};

} // namespace QV
