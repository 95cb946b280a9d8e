/*
 * Drives GameState on a live Engine and checks what it leaves behind in its own fields, in the
 * save file and in the log. The fixture supplies a temporary folder with empty scene files, so
 * saves and scene loads really happen. A test typically creates a state, calls one method, steps a
 * frame so that a requested scene load is carried out, and then compares. Saves are counted by
 * their log line, and their content is read back into a separate record. The asset folder,
 * settings path and seed override are shared by the whole process, so the fixture sets them for
 * each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/GameDataFile.hpp"
#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/Time.hpp"
#include "support/LogCapture.hpp"
#include "platform/storage/Settings.hpp"
#include "support/TempDataFolder.hpp"

using QV::GameData;
using QV::GameDataFile;
using QV::GameState;

namespace {
constexpr float kFrame = 1 / 60.f;        // s
constexpr int kMillisecondSeeds = 1000;   // the clock seeds 0..999
// SaveCount compares this with whole log lines. If the wording differed, the counts would stay 0
// and the tests that expect no new save would pass without checking anything.
constexpr const char* kSaving = "Saving data to persistent store.";
// WriteScenes creates files for these names alone, so a scene that a test loads has to be listed
// here.
const char* const kScenes[] = {"MainMenu", "GameScene", "Level1", "Level2", "Level3", "Level4", "Level5"};

// Empty scene files for every scene the game state loads.
void WriteScenes(const std::string& assetDir)
{
    // Makes the asset folder too, not only the scenes folder in it. An ofstream creates no
    // folders, and its failure in the loop below would go unnoticed.
    std::filesystem::create_directories(assetDir + "/scenes");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a scene is loaded.
    for (const char* name : kScenes)
        std::ofstream(assetDir + "/scenes/" + name + ".json") << R"({"scene": ")" << name << R"(", "objects": []})";
}

// Counts raises of an event.
struct Counter {
    int raises = 0;
    // The function keeps this object's address, so the Counter must stay where it is and outlive
    // the last raise of the event it was added to.
    std::function<void()> Fn() { return [this] { ++raises; }; }
};
} // namespace

// Members are destroyed in reverse order: the engine and its objects go first, while the log still
// captures and the folder object still exists. TearDown runs before that, with the engine alive.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::OverridePath("");
        // An override left by another test, such as 1234, would lie outside the 0..999 that the
        // clock seed test searches.
        GameState::ClearSeedOverride();
        WriteScenes(folder.File("assets"));
        SceneLoader::SetAssetDir(folder.File("assets"));
    }
    void TearDown() override
    {
        // The asset folder outlives the fixture, so it must not keep pointing into the temporary
        // folder: other tests in the same process would look for their scenes there.
        SceneLoader::SetAssetDir(SNW_ASSET_DIR);
        GameState::ClearSeedOverride();
    }

    // The component sets itself up while it is added, so callers can read the instance and the
    // loaded record at once, without a frame. The reference is good only until the object is
    // destroyed.
    GameState& Create(const std::string& name = "GameState")
    {
        return engine.CreateObject(name).AddComponent<GameState>();
    }
    // What the file holds now, read with a record of its own.
    GameData Saved()
    {
        GameData probe;
        probe.Initialize();
        GameDataFile::LoadSaveData(probe);
        return probe;
    }
    // Creating a state writes the file as well, so callers take a count after their setup and
    // compare against it rather than expect an absolute number.
    int SaveCount() const
    {
        int n = 0;
        for (auto& l : log.lines) n += l.text == kSaving;
        return n;
    }
    // Gives the first match since log.lines was last cleared, or -1. As -1 is less than any real
    // index, a caller that compares the order of two lines must first check that the earlier one
    // was found.
    int LineIndex(const std::string& part) const
    {
        for (size_t i = 0; i < log.lines.size(); ++i)
            if (log.lines[i].text.find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // The scene the engine holds after the next frame carried out a pending load.
    std::string SceneAfterFrame()
    {
        engine.Frame(kFrame);
        return engine.sceneName();
    }

    TempDataFolder folder;
    LogCapture log;
    Engine engine;
};

TEST_F(GameStateTest, SceneForLevelNamesTheFiveLevelsAndTheMenuOtherwise)
{
    // Index 4 is the last level and 5 the first value past it. The int limits would expose a range
    // check that does arithmetic first, as INT_MAX + 1 overflows.
    const std::pair<int, const char*> cases[] = {
        {0, "Level1"}, {1, "Level2"}, {4, "Level5"}, {5, "MainMenu"}, {-1, "MainMenu"}, {INT_MIN, "MainMenu"},
        {INT_MAX, "MainMenu"}};
    for (auto [index, scene] : cases) EXPECT_EQ(GameState::SceneForLevel(index), scene) << index;
}

TEST_F(GameStateTest, CreationSetsUpInstanceFrameRateAndRecordAndSurvivesSceneLoads)
{
    // Gives the rate a known value before creation, so the check below does not depend on what an
    // earlier test left.
    Time::SetTargetFrameRate(30);
    GameState& state = Create();
    EXPECT_EQ(GameState::instance, &state);
    EXPECT_EQ(Time::targetFrameRate(), GameState::kTargetFrameRate);
    // No file yet: the defaults, written to the data folder.
    EXPECT_TRUE(state.gameData.SFX);
    EXPECT_EQ(state.gameData.saveSlots.size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(folder.File(GameDataFile::kFileName)));

    // The plain reference would dangle if the scene load destroyed the object. The Ref turns false
    // in that case, and the ASSERT on it ends the test before the reference is used.
    Ref<GameState> ref(state);
    state.current_score = 7;
    ASSERT_TRUE(engine.LoadSceneNow("Level1"));
    ASSERT_TRUE(ref);
    EXPECT_EQ(GameState::instance, &state);
    EXPECT_EQ(state.current_score, 7);
}

TEST_F(GameStateTest, CreationLoadsAnExistingSaveFile)
{
    GameData stored;
    stored.Initialize();
    stored.coins = 42;
    // SFX is true in a default record, so false after creation can only have come from the file.
    stored.SFX = false;
    ASSERT_TRUE(GameDataFile::SaveData(stored));
    GameState& state = Create();
    EXPECT_EQ(state.gameData, stored);
}

TEST_F(GameStateTest, ADuplicateDestroysItselfAndLeavesTheFirstAlone)
{
    GameState& first = Create("First");
    first.current_score = 3;
    first.gameData.coins = 9; // unsaved: a duplicate reloading the file would lose it
    const Random::State before = Random::state();
    const int saves = SaveCount();

    GameState& second = Create("Second");
    // After the frame `second` refers to a destroyed component and must not be touched, so the
    // check goes through a Ref to its object.
    Ref<SceneObject> secondObject(second.gameObject());
    engine.Frame(kFrame);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(GameState::instance, &first);
    EXPECT_EQ(first.current_score, 3);
    EXPECT_EQ(first.gameData.coins, 9);
    EXPECT_EQ(Random::state(), before) << "a duplicate must not reseed";
    EXPECT_EQ(SaveCount(), saves);
}

TEST(GameStateLifetime, InstanceIsClearedWithItsEngine)
{
    TempDataFolder folder;
    LogCapture log;
    Settings::OverridePath("");
    {
        // The engine needs a scope of its own here, since the fixture's engine would live until
        // after the last check. Once it is gone, the static query still has to answer without an
        // instance: level 0 is open and level 1 is locked.
        Engine engine;
        engine.CreateObject("GameState").AddComponent<GameState>();
        ASSERT_NE(GameState::instance, nullptr);
    }
    EXPECT_EQ(GameState::instance, nullptr);
    EXPECT_TRUE(GameState::IsLevelUnlocked(0));
    EXPECT_FALSE(GameState::IsLevelUnlocked(1));
}

TEST_F(GameStateTest, SeedOverrideSeedsTheGlobalRandomSource)
{
    GameState::SetSeedOverride(1234);
    Random::InitState(1234);
    const Random::State expected = Random::state();
    // Moves the source away from the expected state, so a creation that did no seeding would fail
    // the comparison.
    Random::InitState(1);
    Create();
    EXPECT_EQ(Random::state(), expected);
}

TEST_F(GameStateTest, WithoutOverrideTheSeedIsAClockMillisecond)
{
    Random::InitState(-1); // outside 0..999, so a stale state cannot match
    Create();
    const Random::State seeded = Random::state();
    bool found = false;
    // The clock's value cannot be foreseen, so the possible seeds are tried in turn until one
    // reproduces the state that creation left. The search itself reseeds the global source, which
    // is why that state is copied first.
    for (int ms = 0; ms < kMillisecondSeeds && !found; ++ms) {
        Random::InitState(ms);
        found = Random::state() == seeded;
    }
    EXPECT_TRUE(found);
}

TEST_F(GameStateTest, AddCoinsSavesBeforeRaisingOnce)
{
    GameState& state = Create();
    state.gameData.coins = 99;
    // No total in this test is -1, so a handler that never ran is told apart from one that read an
    // old file.
    int savedCoinsSeen = -1;
    Counter counter;
    state.coinAmountChanged.Add(counter.Fn());
    // Reads the file from inside the event. It finds 100 only if the save was finished before the
    // raise.
    state.coinAmountChanged.Add([&] { savedCoinsSeen = Saved().coins; });
    state.AddCoins(1);
    EXPECT_EQ(state.gameData.coins, 100);
    EXPECT_EQ(counter.raises, 1);
    EXPECT_EQ(savedCoinsSeen, 100);
}

TEST_F(GameStateTest, IncreaseScoreSavesOnlyANewBest)
{
    GameState& state = Create();
    state.current_score = 4;
    // From 4, the first point gives 5, a tie with the best. The second gives 6, which is above 5
    // and so is stored and saved once.
    state.gameData.bestScore = 5;
    const int saves = SaveCount();

    state.IncreaseScore(1); // equals the best: not saved
    EXPECT_EQ(state.current_score, 5);
    EXPECT_EQ(state.gameData.bestScore, 5);
    EXPECT_EQ(SaveCount(), saves);

    state.IncreaseScore(1);
    EXPECT_EQ(state.current_score, 6);
    EXPECT_EQ(state.gameData.bestScore, 6);
    EXPECT_EQ(SaveCount(), saves + 1);
    EXPECT_EQ(Saved().bestScore, 6);
}

TEST_F(GameStateTest, StartGameRunsGameSceneFromZeroKeepingTheRest)
{
    GameState& state = Create();
    state.current_score = 8;
    state.checkpointReached = true;
    // StartGame must leave this flag as it finds it, unlike LoadLevelWithIndex, which clears it.
    state.restartFromCheckpoint = true;
    state.checkpointID = 4;
    state.currentLevel = 2;
    state.StartGame();
    EXPECT_EQ(SceneAfterFrame(), "GameScene");
    EXPECT_EQ(state.current_score, 0);
    EXPECT_FALSE(state.checkpointReached);
    EXPECT_TRUE(state.restartFromCheckpoint);
    EXPECT_EQ(state.checkpointID, 4);
    EXPECT_EQ(state.currentLevel, 2);
}

TEST_F(GameStateTest, RestartLevelStartsAtTheCheckpointScoreOrZero)
{
    struct Case {
        bool fromCheckpoint;
        int score;
        bool restartFlag;
    };
    // The score was 17 at the restart and 12 at the checkpoint, so restarting from the checkpoint
    // gives 12 and restarting from the start gives 0. The checkpoint's ID stays 3 in both cases.
    for (Case c : {Case{true, 12, true}, Case{false, 0, false}}) {
        GameState& state = Create();
        state.current_score = 17;
        state.checkpointReached = true;
        state.checkpointID = 3;
        state.checkpoint_score = 12;
        state.RestartLevel(c.fromCheckpoint);
        EXPECT_EQ(SceneAfterFrame(), "GameScene");
        EXPECT_EQ(state.current_score, c.score);
        EXPECT_EQ(state.restartFromCheckpoint, c.restartFlag);
        EXPECT_FALSE(state.checkpointReached);
        EXPECT_EQ(state.checkpointID, 3);
        // The old instance must be gone before the next round creates a state, or the new one
        // would count as a duplicate and destroy itself.
        engine.Destroy(state.gameObject());
        engine.Frame(kFrame);
    }
}

TEST_F(GameStateTest, ARestartInsideALevelPlaysThatLevelAgainAndTheCourseOtherwise)
{
    GameState& state = Create();
    state.LoadLevelWithIndex(2);
    ASSERT_EQ(SceneAfterFrame(), "Level3");
    for (bool fromCheckpoint : {false, true}) {
        state.checkpoint_score = 4;
        state.RestartLevel(fromCheckpoint);
        EXPECT_EQ(SceneAfterFrame(), "Level3") << "from the checkpoint: " << fromCheckpoint;
        EXPECT_EQ(state.restartFromCheckpoint, fromCheckpoint);
        EXPECT_EQ(state.currentLevel, 2);
    }
    // Goes through the engine and not through GameState, whose currentLevel was 2 a moment ago.
    // The restart must therefore go by the scene the engine holds.
    engine.LoadScene("MainMenu");
    ASSERT_EQ(SceneAfterFrame(), "MainMenu");
    state.RestartLevel(false);
    EXPECT_EQ(SceneAfterFrame(), "GameScene") << "outside the levels a restart is the course's";
}

TEST_F(GameStateTest, LoadLevelWithIndexStartsThatLevelAndReportsItOneBased)
{
    GameState& state = Create();
    state.current_score = 6;
    state.checkpointReached = true;
    state.restartFromCheckpoint = true;
    // Index 2 is the third level: the scene is Level3 and the log says 3, while currentLevel keeps
    // the zero-based 2. Unlike StartGame, this leaves the score alone.
    state.LoadLevelWithIndex(2);
    EXPECT_EQ(SceneAfterFrame(), "Level3");
    EXPECT_EQ(state.currentLevel, 2);
    EXPECT_FALSE(state.checkpointReached);
    EXPECT_FALSE(state.restartFromCheckpoint);
    EXPECT_EQ(state.current_score, 6);
    EXPECT_TRUE(log.Has(Log::Level::Info, {"level_start", "level_index=3"}));
}

TEST_F(GameStateTest, RunNextLevelRaisesProgressSavesAndLoadsTheNextLevel)
{
    struct Case {
        int currentLevel;
        int slotLevel;
        int slotLevelAfter;
        const char* scene;
    };
    // Progress becomes the larger of the slot's level and currentLevel + 1: 4 and 4 give 5, 3 and
    // 1 stay at 3, 0 and 0 give 1. The scene is the one for currentLevel + 1, and index 5 has no
    // level, hence the menu.
    const Case cases[] = {
        {4, 4, 5, "MainMenu"}, // after the fifth level
        {1, 3, 3, "Level3"},   // a replayed level never lowers progress
        {0, 0, 1, "Level2"},
    };
    for (const Case& c : cases) {
        GameState& state = Create();
        state.SelectSlot(1);
        // Use has to come before the level is set, because the first use of a slot resets it. The
        // save file carries over between rounds, so the level is then set explicitly.
        state.currentSlot().Use();
        state.currentSlot().level = c.slotLevel;
        state.currentLevel = c.currentLevel;
        // Removes the lines of creation and of earlier rounds, so LineIndex finds those of this
        // round.
        log.lines.clear();

        state.RunNextLevel(true);
        EXPECT_EQ(state.currentSlot().level, c.slotLevelAfter);
        EXPECT_EQ(Saved().saveSlots[1].level, c.slotLevelAfter);
        EXPECT_EQ(SceneAfterFrame(), c.scene);
        EXPECT_EQ(state.currentLevel, c.currentLevel + 1);
        const int complete = LineIndex("level_complete level_index=" + std::to_string(c.currentLevel + 1));
        // Without this check a missing line would give -1 and pass the order check below.
        ASSERT_GE(complete, 0) << c.currentLevel;
        EXPECT_LT(complete, LineIndex(std::string("Scene loaded: ") + c.scene));

        engine.Destroy(state.gameObject());
        engine.Frame(kFrame);
    }
}

TEST_F(GameStateTest, IsLevelUnlockedFollowsTheSlotInUse)
{
    GameState& state = Create();
    state.SelectSlot(2);
    state.currentSlot().Use();
    // A level is open when its index is not above the slot's progress. A new slot has 0, which
    // opens level 0 alone; finishing that level raises it to 1.
    EXPECT_TRUE(GameState::IsLevelUnlocked(0));
    EXPECT_FALSE(GameState::IsLevelUnlocked(1));
    state.currentLevel = 0;
    state.RunNextLevel(true);
    EXPECT_TRUE(GameState::IsLevelUnlocked(1));
    EXPECT_FALSE(GameState::IsLevelUnlocked(2));
    state.SelectSlot(0); // another slot has its own progress
    EXPECT_FALSE(GameState::IsLevelUnlocked(1));
}

TEST_F(GameStateTest, ASlotIsInUseBeforeADeathOrAFinishIsWrittenIntoIt)
{
    // A level played before any slot was chosen: what it writes must not land
    // in a slot the menu shows as EMPTY, whose first use would wipe it.
    GameState& state = Create();
    EXPECT_FALSE(state.HasChosenSlot());
    state.LoseLife();
    EXPECT_TRUE(state.currentSlot().inUse);
    // The slot is first put in use, which gives it the starting lives, and only then loses one.
    EXPECT_EQ(state.currentSlot().lives, QV::kStartLivesCount - 1);
    state.currentLevel = 0;
    state.RunNextLevel(true);
    // Finishing the level must not start the slot afresh: progress rises to 1 while the lost life
    // stays lost.
    EXPECT_EQ(Saved().saveSlots[0], (QV::SaveSlot{true, 1, QV::kStartLivesCount - 1}));
    EXPECT_FALSE(state.HasChosenSlot()) << "in use, but not chosen in this run";
    state.SelectSlot(0);
    EXPECT_TRUE(state.HasChosenSlot());
}

TEST_F(GameStateTest, SelectSlotIgnoresAnIndexWithoutASlot)
{
    GameState& state = Create();
    state.SelectSlot(1);
    // These lie just outside the slots 0..2. Each logs one warning, which makes the 2 counted
    // below.
    for (int bad : {-1, 3}) {
        state.SelectSlot(bad);
        EXPECT_EQ(state.currentSlotIndex(), 1);
    }
    EXPECT_EQ(log.Count(Log::Level::Warning), 2u);
}

TEST_F(GameStateTest, DeathsTakeLivesBelowZeroAndSaveEachTime)
{
    GameState& state = Create();
    state.currentSlot().Use();
    const int saves = SaveCount();
    // Two deaths more than there are lives, so the count passes zero and ends at -2.
    constexpr int kDeaths = QV::kStartLivesCount + 2;
    for (int i = 0; i < kDeaths; ++i) state.LoseLife();
    EXPECT_EQ(state.currentSlot().lives, -2);
    EXPECT_EQ(Saved().saveSlots[0].lives, -2);
    EXPECT_EQ(SaveCount(), saves + kDeaths);
}

TEST_F(GameStateTest, LivesStopAtTheLowestValueInsteadOfWrappingAround)
{
    GameState& state = Create();
    state.currentSlot().Use();
    // The first death reaches the lowest value. Subtracting again would overflow a signed integer,
    // which is undefined in C++, so the second must change nothing.
    state.currentSlot().lives = INT32_MIN + 1;
    state.LoseLife();
    EXPECT_EQ(state.currentSlot().lives, INT32_MIN);
    state.LoseLife();
    EXPECT_EQ(state.currentSlot().lives, INT32_MIN);
    EXPECT_EQ(Saved().saveSlots[0].lives, INT32_MIN);
}

TEST_F(GameStateTest, ASaveThatCannotBeReadIsNeverWrittenOverInThatRun)
{
    // A folder in the save file's place stands for any file that cannot be read.
    const std::string path = folder.File(GameDataFile::kFileName);
    std::filesystem::create_directory(path);
    std::ofstream(path + "/inside") << "keeps it";
    GameState& state = Create();
    GameData defaults;
    defaults.Initialize();
    EXPECT_EQ(state.gameData, defaults);
    EXPECT_TRUE(log.Has(Log::Level::Error, {path, "cannot be read"}));

    // With a readable file these calls would save. Here the changes must stay in memory, with the
    // folder neither replaced nor moved aside and no temporary file left next to it.
    state.AddCoins(3);
    state.currentSlot().Use();
    state.LoseLife();
    EXPECT_EQ(state.gameData.coins, 3) << "the game plays on with the record in memory";
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(GameStateTest, EventsReachOnlySubscribersThatStillExist)
{
    GameState& state = Create();
    Counter kept, dropped;
    state.checkpointRestartEarned.Add(kept.Fn());
    SceneObject& hud = engine.CreateObject("HUD"); // belongs to the scene
    // Passing the HUD ties the subscription to that object's life. The counter itself lives on in
    // the test, so a raise that still reached it would be counted.
    state.checkpointRestartEarned.Add(dropped.Fn(), &hud);

    state.EarnedRestart();
    EXPECT_EQ(kept.raises, 1);
    EXPECT_EQ(dropped.raises, 1);

    // The load removes the HUD with its scene, while the GameState survives. The next raise takes
    // `kept` from 1 to 2 and leaves `dropped` at 1.
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    state.EarnedRestart();
    EXPECT_EQ(kept.raises, 2);
    EXPECT_EQ(dropped.raises, 1);
}
