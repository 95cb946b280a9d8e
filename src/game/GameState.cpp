/*
 * Carries the state of a play session across scene loads: the saved record, the slot in use, the
 * score, checkpoint flags and the ads. The first instance survives scene changes and loads the
 * save; another one created meanwhile destroys itself. StartGame, RestartLevel and
 * LoadLevelWithIndex set their flags before asking the engine for a scene. Gameplay changes to the
 * record are followed by SaveData, which writes nothing in a run whose save file is held. While
 * `replayingSolution` is set, coins, best score, progress, lives and death notes are left alone.
 */
#include "game/GameState.hpp"

#include <cassert>
#include <chrono>
#include <cstdint>
#include <limits>

#include "game/LevelAnalytics.hpp"
#include "game/LevelList.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/storage/Settings.hpp"

namespace QV {
namespace {
constexpr long long kMillisecondsPerSecond = 1000;
} // namespace

GameState::~GameState()
{
    // The engine's own teardown destroys objects without OnDestroy.
    if (instance == this) {
        ads.StopListening();
        instance = nullptr;
    }
}

void GameState::Fields(FieldVisitor& v)
{
    v("fileName", fileName);
    v("checkpointReached", checkpointReached);
    v("restartFromCheckpoint", restartFromCheckpoint);
    v("checkpointID", checkpointID);
    v("currentLevel", currentLevel);
    v("current_score", current_score);
    v("checkpoint_score", checkpoint_score);
    v("adIsShowing", ads.adIsShowing);
    v("rewardName", ads.rewardName);
    v("prevTimeScale", ads.prevTimeScale);
    v("deathsSinceLastAD", ads.deathsSinceLastAD);
    v("appKey", ads.appKey);
    v("rewarded_ad_countdown", ads.rewarded_ad_countdown);
    v("lastDeathSegment", lastDeathSegment);
    v("replayingSolution", replayingSolution);
    v("lastDeathX", lastDeathX);
    v("menuAfterSetback", menuAfterSetback);
}

void GameState::OnCreate()
{
    if (instance && instance != this) {
        // The duplicate goes before it loads or seeds anything; since `instance` is not this
        // object, its OnDestroy leaves the first one's ads and pointer alone.
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    Time::SetTargetFrameRate(kTargetFrameRate);
    Random::InitState(seedOverride_ ? *seedOverride_ : ClockMilliseconds());
    gameData = GameData{};
    // Defaults come first because a load that finds a damaged or unreadable file, or no usable
    // key, leaves the record as it was.
    gameData.Initialize();
    ads.appKey = Settings::Get().String(kAppKeySetting, "");
    LoadSaveData();
    // What a change did not save yet (the sound toggle) is saved before the game closes.
    engine().quitting.Add([this] { SaveData(); }, this);
    StartReviewPreparation();
}

void GameState::OnDestroy()
{
    if (instance == this) {
        ads.StopListening();
        instance = nullptr;
    }
}

int GameState::ClockMilliseconds()
{
    // Time zones shift by whole minutes, so the local clock's milliseconds are the system clock's.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    // Keeps the part below one second, 0 to 999: a clock at 1234567 ms gives the seed 567.
    return static_cast<int>(ms % kMillisecondsPerSecond);
}

void GameState::SetSeedOverride(int seed) { seedOverride_ = seed; }
void GameState::ClearSeedOverride() { seedOverride_.reset(); }

// The reference points into the slot list, so it must not be kept across a load that replaces the
// record.
SaveSlot& GameState::currentSlot()
{
    assert(currentSlotIndex_ < static_cast<int>(gameData.saveSlots.size()) && "the record always has its slots");
    return gameData.saveSlots[currentSlotIndex_];
}

void GameState::SelectSlot(int index)
{
    if (index < 0 || index >= static_cast<int>(gameData.saveSlots.size())) {
        Log::Warning("GameState: there is no save slot " + std::to_string(index) + "; the slot in use stays " +
                     std::to_string(currentSlotIndex_));
        return;
    }
    currentSlotIndex_ = index;
    slotChosen_ = true;
}

// Choosing is not enough: a chosen slot that is still empty does not count.
bool GameState::HasChosenSlot() { return slotChosen_ && currentSlot().inUse; }

void GameState::AddCoins(int amount)
{
    if (replayingSolution) return; // the solution's coins are not the player's
    gameData.coins += amount;
    SaveData();
    // Raised after the save, so listeners already see the new total.
    coinAmountChanged.Raise();
}

void GameState::IncreaseScore(int amount)
{
    current_score += amount;
    if (replayingSolution) return; // a solution shown is not a run played
    if (current_score > gameData.bestScore) {
        gameData.bestScore = current_score;
        SaveData();
    }
}

void GameState::StartGame()
{
    menuAfterSetback = false;
    current_score = 0;
    checkpointReached = false;
    attempts.BeginVisit(kGameScene);
    engine().LoadScene(kGameScene);
}

void GameState::RestartLevel(bool fromCheckpoint)
{
    menuAfterSetback = false;
    checkpointReached = false;
    if (fromCheckpoint) {
        // Score gained after the checkpoint is dropped: with 300 in `checkpoint_score` and 450
        // now, the run goes on from 300.
        current_score = checkpoint_score;
        restartFromCheckpoint = true;
    } else {
        current_score = 0;
    }
    // A restart inside one of the levels plays that level again, not the course.
    const std::string scene = engine().sceneName();
    const bool inLevel = LevelList::IndexOf(scene) >= 0;
    engine().LoadScene(inLevel ? scene : std::string(kGameScene));
}

void GameState::LoadLevelWithIndex(int index)
{
    currentLevel = index;
    checkpointReached = false;
    restartFromCheckpoint = false;
    lastDeathSegment.clear(); // a level's hint shows the level's solution
    // An index outside the list starts no level, so the flag stays as it was.
    if (index >= 0 && index < LevelList::Count()) menuAfterSetback = false;

    // Levels are indexed from 0 but reported from 1.
    LevelAnalytics::LevelStart(index + 1);
    attempts.BeginVisit(SceneForLevel(index));
    engine().LoadScene(SceneForLevel(index));
}

std::string GameState::SceneForLevel(int index)
{
    std::string scene = LevelList::SceneOf(index);
    return scene.empty() ? std::string(kMainMenuScene) : scene;
}

void GameState::RunNextLevel(bool showAd)
{
    if (replayingSolution) return; // a solution shown unlocks nothing; it ends on its own
    if (showAd) ShowEndOfLevelAd();
    LevelAnalytics::LevelComplete(currentLevel + 1);
    // Taken before LoadLevelWithIndex overwrites `currentLevel`. Finishing index 2 with the slot
    // at 5 leaves the slot at 5; finishing index 5 raises it to 6.
    const int next = currentLevel + 1;
    // A replayed earlier level never lowers the slot's progress.
    SaveSlot& slot = SlotPlayedIn();
    if (slot.level < next) slot.level = next;
    SaveData();
    LoadLevelWithIndex(next);
}

// The slot's level is the highest index open to it, so a slot at 2 opens 0, 1 and 2. Without a
// GameState just the first level is open.
bool GameState::IsLevelUnlocked(int levelIndex)
{
    if (!instance) return levelIndex <= 0;
    return instance->currentSlot().level >= levelIndex;
}

void GameState::EarnedRestart() { checkpointRestartEarned.Raise(); }

void GameState::LoseLife()
{
    if (replayingSolution) return; // the solution's player is not the player's
    int32_t& lives = SlotPlayedIn().lives;
    // Lives may go below zero; stopping at the lowest value avoids signed overflow.
    if (lives > std::numeric_limits<int32_t>::min()) lives -= 1;
    SaveData();
}

// Callers change the slot through the reference and save afterwards; marking it in use does not
// save by itself.
SaveSlot& GameState::SlotPlayedIn()
{
    // Written while the menu shows it EMPTY, a later Use() there would wipe what was written.
    SaveSlot& slot = currentSlot();
    if (!slot.inUse) {
        slot.Use();
        Log::Info("Save slot " + std::to_string(currentSlotIndex_ + 1) + " is played in: in use from now on");
    }
    return slot;
}

void GameState::NoteDeathAt(float x)
{
    if (replayingSolution) return;
    lastDeathX = x;
    // Copied now because RestartLevel clears `checkpointReached`.
    lastDeathPastCheckpoint = checkpointReached;
}

void GameState::BankRestarts(int amount)
{
    int32_t& r = gameData.restarts;
    if (r == GameData::kUnlimitedRestarts || amount <= 0) return;
    // Compared by subtraction so the sum cannot overflow. With 2147483640 banked, 7 are left to
    // the maximum: adding 10 stops at 2147483646, one below the value that means unlimited, while
    // adding 5 gives 2147483645.
    r = amount >= GameData::kUnlimitedRestarts - r ? GameData::kUnlimitedRestarts - 1 : r + amount;
    SaveData();
}

// --- ads: the flow is GameAds' -------------------------------------------------------

void GameState::Update() { ads.Update(); }
void GameState::InitializeAds() { ads.Initialize(); }
void GameState::ShowAD() { ads.ShowAD(); }
void GameState::HideBannerAd() { ads.HideBannerAd(); }
bool GameState::WatchAdToEarnHint() { return ads.WatchAdToEarnHint(); }
bool GameState::WatchAdForRestarts() { return ads.WatchAdForRestarts(); }
bool GameState::WatchAdToBankRestarts() { return ads.WatchAdToBankRestarts(); }
void GameState::ShowEndOfLevelAd() { ads.ShowEndOfLevelAd(); }
void GameState::OnSceneUnload() { ads.OnSceneUnload(); }

void GameState::writeExternalStorageResponse(int result)
{
    Log::Info(result == 0 ? "WRITE_EXTERNAL_STORAGE permission granted" : "WRITE_EXTERNAL_STORAGE permission grant refused");
}

void GameState::accessCoarseLocationResponse(int result)
{
    Log::Info(result == 0 ? "ACCESS_COARSE_LOCATION permission granted" : "ACCESS_COARSE_LOCATION permission grant refused");
}

void GameState::SaveData()
{
    if (saveHeld_) {
        Log::Info("Not saving: the save file could not be read at start-up and is left as it is in this run");
        return;
    }
    GameDataFile::SaveData(gameData, fileName);
}

void GameState::LoadSaveData()
{
    // Held alone blocks later saves; after the other results SaveData still tries to write the
    // file.
    saveHeld_ = GameDataFile::LoadSaveData(gameData, fileName) == GameDataFile::LoadResult::Held;
}

} // namespace QV
