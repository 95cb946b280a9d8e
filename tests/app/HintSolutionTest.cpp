/*
 * Runs the real game host without a person at the controls and checks the hint: after a death, a
 * recorded input script is played to show the way, then normal play returns. Tests put the place
 * of death into GameState, ask for the solution scene and step frames while watching the player,
 * the score and the scene name. In the course the death is given by segment name, in a level by
 * its x position and whether the checkpoint was passed. The seed, pinned segment order, script
 * folder and game options are global, so they are set before the run and put back afterwards.
 * Other tests drive the whole flow, from consent form or checkpoint panel through the ads to the
 * restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameHost.hpp"
#include "game/GameOptions.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "objects/CheckpointController.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/services/AnalyticsLog.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/LevelController.hpp"
#include "triggers/SolutionReplay.hpp"
#include "ui/UIGameSceneController.hpp"

using Snarewood::LevelController;
using Snarewood::SolutionReplay;

namespace {
// The limit bounds the waiting loops, so a replay that never hands back ends in a failed check
// instead of a hang.
constexpr int kSolutionFrameLimit = 60 * 60; // a solution longer than a minute has gone wrong

// Jumps the little pit, the pill-bug and the wall of the segment where a kicked ball comes back.
constexpr const char* kBallComesBackSolution =
    "5 down Right\n214 down Up\n234 up Up\n276 down Up\n296 up Up\n336 down Up\n356 up Up\n396 up Right\n";

// From the very first start: accept the consent form, close the startup ad
// after its two seconds, start slot 1 from the menu with Enter, walk right into the
// late spikes of the first trap, press HINT on the death overlay and watch
// the video to its end. The solution plays, then the course restarts.
constexpr const char* kHintScenario = R"(# frame event
5    down Confirm        # ACCEPT
6    up   Confirm
160  down Back           # close the startup interstitial
161  up   Back
222  down Confirm        # the menu: slot 1
223  up   Confirm
260  down Right          # into the course's first trap
560  up   Right
700  pointer-down 0 240 154   # HINT
701  pointer-up   0 240 154
)";
// The last scripted event is at frame 701, which leaves 699 frames, over eleven seconds at 60 a
// second, for the video, the solution and the restart.
constexpr int kHintScenarioFrames = 1400;

// What was seen while the solution ran, kept apart from the game because the restart sets the
// score to 0 and replaces the player.
struct ReplayResult {
    int bestScoreSeen = 0;      // the highest score during the solution
    bool aliveAtScriptEnd = false;
    std::string sceneAfter;
};

// Runs the solution scene from its load until it hands back to the level.
ReplayResult RunSolution(GameHost& host)
{
    ReplayResult r;
    // State is sampled before each frame is run, so the last sample comes from just before the
    // scene changes. Sampling afterwards would read the restarted level instead.
    for (int f = 0; f < kSolutionFrameLimit && host.engine().sceneName() == QV::GameState::kSolutionScene; ++f) {
        auto* replay = host.engine().FindObjectOfType<SolutionReplay>();
        auto* player = host.engine().FindObjectOfType<QV::Player>();
        if (QV::GameState* gs = QV::GameState::instance) r.bestScoreSeen = std::max(r.bestScoreSeen, gs->current_score);
        // Overwritten on each pass once input has been fed, so the value that remains is from the
        // last sample. It stays false if the script never started.
        if (replay && player && replay->framesFed() > 0) r.aliveAtScriptEnd = !player->isDead;
        host.RunFrame();
    }
    // If the frame limit ended the loop, this is still the solution scene, and the caller's
    // comparison with the game scene fails.
    r.sceneAfter = host.engine().sceneName();
    return r;
}
} // namespace

// Gives each test a temporary folder with scripts for two segments, and clears the global settings
// afterwards. Tests that want these scripts point SolutionReplay::scriptFolder at the folder
// themselves.
class HintSolutionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QV::GameState::SetSeedOverride(1);
        // An ofstream does not create missing folders, so without this the scripts would silently
        // not be written.
        std::filesystem::create_directories(folder.File("solutions"));
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // the whole script is on disk before a replay opens it.
        std::ofstream(folder.File("solutions/Trap_08.txt")) << kBallComesBackSolution;
        std::ofstream(folder.File("solutions/Trap_01.txt")) << "1 down Right\n120 up Right\n";
    }
    void TearDown() override
    {
        // These are static and outlive the fixture. A script folder left set would make the test
        // of every segment's own script look in a temporary folder.
        QV::GameState::ClearSeedOverride();
        LevelController::pinnedOrder.clear();
        SolutionReplay::scriptFolder.clear();
    }
    // The course with `segment` first, and the hint's scene loaded for it.
    QV::GameState& EnterSolution(GameHost& host, const std::string& segment)
    {
        // The order must be pinned before the course loads, and the course must load before
        // GameState::instance is used. The segment name is then stored as the place of death,
        // because the solution scene picks its script from it.
        LevelController::pinnedOrder = {segment};
        EXPECT_TRUE(host.LoadScene(QV::GameState::kGameScene));
        QV::GameState& gs = *QV::GameState::instance;
        gs.currentSlot().Use();
        gs.lastDeathSegment = segment;
        host.engine().LoadScene(QV::GameState::kSolutionScene);
        // The scene is requested from the engine, so one frame is run before callers look at it.
        host.RunFrame();
        return gs;
    }

    TempDataFolder folder;
    LogCapture log;
};

TEST_F(HintSolutionTest, TheSolutionReachesTheSegmentsEndAliveAndLeavesTheSaveAlone)
{
    struct Case {
        const char* name;
        bool clockStoppedAtLoad; // the video's pause still holds the clock when the scene loads
    };
    for (const Case& c : {Case{"clock running", false}, Case{"after a video", true}}) {
        SCOPED_TRACE(c.name);
        SolutionReplay::scriptFolder = folder.File("solutions");
        GameHost host({});
        LevelController::pinnedOrder = {"Trap_08"};
        ASSERT_TRUE(host.LoadScene(QV::GameState::kGameScene));
        QV::GameState& gs = *QV::GameState::instance;
        gs.currentSlot().Use();
        gs.lastDeathSegment = "Trap_08";
        // Starting from a score other than 0 gives the later check for 0 a meaning.
        gs.current_score = 3;
        // A copy, not a reference, so that it keeps the values from before the solution.
        const QV::GameData before = gs.gameData;
        // Only the variable's address matters: it names the owner of this stop, and Resume must be
        // given the same address.
        const int videoPause = 0;
        if (c.clockStoppedAtLoad) Time::Stop(&videoPause);
        host.engine().LoadScene(QV::GameState::kSolutionScene);
        // In the second case this frame runs with the clock stopped, so the scene has to load
        // without game time passing.
        host.RunFrame();
        ASSERT_EQ(host.engine().sceneName(), QV::GameState::kSolutionScene);
        Time::Resume(&videoPause);
        ASSERT_TRUE(gs.replayingSolution);

        const ReplayResult r = RunSolution(host);
        EXPECT_GE(r.bestScoreSeen, 2) << "the opening segment and the trap";
        EXPECT_TRUE(r.aliveAtScriptEnd);
        EXPECT_EQ(r.sceneAfter, QV::GameState::kGameScene);
        EXPECT_FALSE(gs.replayingSolution);
        EXPECT_EQ(gs.current_score, 0) << "restarted as the death overlay's restart does";
        EXPECT_EQ(gs.gameData, before) << "neither a best score nor a life changes";
    }
}

// A player at half speed with the jump buffer on still sees the solution
// play as recorded (it ran with the defaults), and gets their options back.
TEST_F(HintSolutionTest, TheSolutionPlaysWithItsOwnOptionsAndGivesThePlayersBack)
{
    SolutionReplay::scriptFolder = folder.File("solutions");
    GameHost host({});
    QV::GameOptions& o = QV::GameOptions::current();
    o.gameSpeed = 50;
    o.jumpBuffer = true;
    o.language = "es";
    // Changing the fields is not enough: Apply carries the speed over to the clock, 50 percent
    // becoming a time scale of 0.5. The solution must then show 1 while it plays and 0.5 again
    // once it is over.
    QV::GameOptions::Apply();
    EnterSolution(host, "Trap_08");
    EXPECT_FLOAT_EQ(Time::chosenTimeScale(), 1.f);
    EXPECT_FALSE(QV::GameOptions::current().jumpBuffer);
    EXPECT_EQ(QV::GameOptions::current().language, "es") << "what the player reads stays theirs";
    const ReplayResult r = RunSolution(host);
    EXPECT_GE(r.bestScoreSeen, 2);
    EXPECT_TRUE(r.aliveAtScriptEnd);
    EXPECT_EQ(QV::GameOptions::current().gameSpeed, 50);
    EXPECT_TRUE(QV::GameOptions::current().jumpBuffer);
    EXPECT_FLOAT_EQ(Time::chosenTimeScale(), 0.5f);
    // The options are global, so without this reset the tests that follow would run at half speed.
    // The checks above do not end the test on failure, so this part is still reached.
    QV::GameOptions::current() = QV::GameOptions();
    QV::GameOptions::current().language = "en";
    QV::GameOptions::Apply();
}

TEST_F(HintSolutionTest, WithoutASolutionScriptALineNamesItAndTheLevelComesBack)
{
    SolutionReplay::scriptFolder = folder.File("solutions");
    GameHost host({});
    // SetUp writes scripts for Trap_08 and Trap_01 only, so this segment's file is missing.
    EnterSolution(host, "Trap_05");
    host.RunFrames(2);
    EXPECT_TRUE(log.Has(Log::Level::Warning, {"no solution for Trap_05", folder.File("solutions/Trap_05.txt")}));
    EXPECT_EQ(host.engine().sceneName(), QV::GameState::kGameScene);
    EXPECT_FALSE(QV::GameState::instance->replayingSolution);
}

// Every numbered segment's own script, replayed by the hint's scene.
TEST_F(HintSolutionTest, EverySegmentsSolutionScriptPassesItInTheSolutionScene)
{
    std::vector<std::string> segments;
    // The name x is a dummy: only the folder part of the returned path is used, so the test
    // searches the same folder the replay reads from.
    const std::filesystem::path scripts = std::filesystem::path(SolutionReplay::ScriptPath("x")).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(scripts)) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with("Trap_") && file.ends_with(".txt")) segments.push_back(entry.path().stem().string());
    }
    // A directory is listed in no particular order; sorting makes runs and their failure output
    // comparable.
    std::sort(segments.begin(), segments.end());
    int checked = 0;
    for (const std::string& name : segments) {
        SCOPED_TRACE(name);
        GameHost host({});
        EnterSolution(host, name);
        const ReplayResult r = RunSolution(host);
        EXPECT_GE(r.bestScoreSeen, 2);
        EXPECT_TRUE(r.aliveAtScriptEnd);
        ++checked;
    }
    // Without scripts the loop checks nothing, and the test would pass as if it had; skipping
    // makes that visible.
    if (checked == 0) GTEST_SKIP() << "no solution scripts in assets/solutions yet";
}

TEST_F(HintSolutionTest, DieTakeTheHintWatchTheVideoSeeTheSolutionAndRestart)
{
    SolutionReplay::scriptFolder = folder.File("solutions");
    LevelController::pinnedOrder = {"Trap_01"};
    GameHost host({.ads = AdFill{AdFill::Mode::Always, 0}});
    std::string error;
    ASSERT_TRUE(host.SetInputScriptText(kHintScenario, error)) << error;
    ASSERT_TRUE(host.LoadScene("Consent"));
    bool sawSolution = false;
    for (int f = 0; f < kHintScenarioFrames; ++f) {
        host.RunFrame();
        // The banner is gone again by the final frame, so it has to be looked for after each one.
        sawSolution = sawSolution || host.engine().Find("SolutionBanner");
    }
    EXPECT_TRUE(sawSolution);
    std::vector<std::string> flow;
    // The log is cut down to scene loads, ads and rewards, then compared as one list. This pins
    // the order as well: the reward must come before the solution scene, and the course must load
    // again after it.
    for (const auto& l : log.lines)
        if (l.text.starts_with("Scene loaded") || l.text.starts_with("Reward") || l.text == "Video shown" ||
            l.text == "Interstitial shown")
            flow.push_back(l.text);
    const std::vector<std::string> expected = {
        "Scene loaded: Consent", "Interstitial shown", "Scene loaded: MainMenu", "Scene loaded: GameScene",
        "Video shown", "Rewarded ad finished", "Reward: 1 hint", "Scene loaded: SolutionScene", "Scene loaded: GameScene"};
    EXPECT_EQ(flow, expected);

    const nlohmann::json dump = nlohmann::json::parse(host.Dump());
    EXPECT_EQ(dump["scene"], "GameScene");
    QV::GameState& gs = *QV::GameState::instance;
    EXPECT_EQ(gs.lastDeathSegment, "Trap_01");
    EXPECT_EQ(gs.currentSlot().lives, 4) << "one death; the solution costs none";
    EXPECT_EQ(gs.current_score, 0);
    EXPECT_FALSE(gs.ads.adIsShowing);
    EXPECT_FALSE(Time::isStopped());
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "Player") {
                EXPECT_FALSE(c["isDead"].get<bool>());
            }

    std::ifstream in(AnalyticsLog::Path());
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search is for raw text, so the order of the keys and the absence of spaces are part of
    // what is checked.
    EXPECT_NE(all.find(R"("event":"segment_fail","parameters":{"segment":"Trap_01"})"), std::string::npos);
    EXPECT_NE(all.find(R"("channel":"sdk","event":"level_end","parameters":{"level_name":"1","success":0})"),
              std::string::npos);
}

// The checkpoint panel's WATCH VIDEO: the video's reward restarts the course from the checkpoint.
TEST_F(HintSolutionTest, TheCheckpointPanelsVideoRestartsFromTheCheckpointWithItsScore)
{
    LevelController::pinnedOrder = {"Trap_01"};
    GameHost host({.ads = AdFill{AdFill::Mode::Always, 0}});
    ASSERT_TRUE(host.LoadScene(QV::GameState::kGameScene));
    QV::GameState& gs = *QV::GameState::instance;
    gs.currentSlot().Use();
    // This run enters at the game scene without passing the consent form, so it starts the ads
    // itself.
    gs.InitializeAds();
    host.RunFrames(2);
    // The checkpoint is faked by setting its flag and score. After the reward the current score
    // must be this 4, where a restart from the beginning would give 0.
    gs.checkpointReached = true;
    gs.checkpoint_score = 4;
    ASSERT_NE(QV::UIGameSceneController::instance, nullptr);
    QV::UIGameSceneController::instance->WatchAdToEarnRestart();
    // 310 frames are five seconds at 60 a second plus ten spare, enough for the video to end and
    // the course to load a second time.
    host.RunFrames(5 * 60 + 10);
    EXPECT_EQ(log.CountExactly("Reward: 1 restart"), 1);
    EXPECT_EQ(log.CountExactly("Scene loaded: GameScene"), 2);
    EXPECT_EQ(gs.current_score, 4);
    EXPECT_FALSE(gs.ads.adIsShowing);
    EXPECT_FALSE(Time::isStopped());
}

// After a death in a level the hint plays that level's own solution in the
// level itself, under the banner, to a little past the death, and then the
// level starts again from its start as the death overlay's restart does.
TEST_F(HintSolutionTest, InALevelTheHintPlaysTheLevelsSolutionPastTheDeathThenTheLevelRestarts)
{
    struct Case {
        const char* name;
        float deathX;
        bool pastCheckpoint;
        float startsBefore; // the solution's player starts left of this
        float startsAfter;  // and right of this
    };
    // Read from the level, so a rebuilt Level1 keeps the test meaning the same.
    const float checkpointX = [] {
        GameHost probe({});
        EXPECT_TRUE(probe.LoadScene("Level1"));
        probe.RunFrame();
        auto* checkpoint = probe.engine().FindObjectOfType<QV::CheckpointController>();
        return checkpoint ? checkpoint->transform().position().x : 0.f;
    }();
    ASSERT_GT(checkpointX, 20.f) << "Level1 has a checkpoint well into the level";
    // With a checkpoint at x 100, the second case dies at 120 and must first be shown at normal
    // pace between 95 and 105. In the first case -100 serves as a loose lower bound, as the start
    // only has to be left of 10.
    const Case cases[] = {{"before the checkpoint", 12, false, 10, -100},
                          {"past the checkpoint", checkpointX + 20, true, checkpointX + 5, checkpointX - 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHost host({});
        ASSERT_TRUE(host.LoadScene("Level1"));
        QV::GameState& gs = *QV::GameState::instance;
        gs.SelectSlot(0);
        gs.currentSlot().Use();
        gs.currentLevel = 0;
        gs.lastDeathX = c.deathX;
        gs.lastDeathPastCheckpoint = c.pastCheckpoint;
        const QV::GameData before = gs.gameData;
        host.engine().LoadScene(QV::GameState::kSolutionScene);
        host.RunFrame();

        bool bannerInLevel = false, started = false, alive = true;
        float startX = 0, furthest = -1e9f;
        int fastPictures = 0;
        long long fastFrames = 0;
        // Each pass is one picture, not one frame: during fast forward a single RunFrame call
        // advances the frame count many times. The limit therefore counts pictures.
        for (int f = 0; f < kSolutionFrameLimit; ++f) {
            const long long framesBefore = Time::frameCount();
            host.RunFrame(); // one picture
            if (Time::fastForward()) fastFrames += Time::frameCount() - framesBefore;
            auto* replay = host.engine().FindObjectOfType<SolutionReplay>();
            // The replay object has to exist from the solution scene into the level; its
            // disappearance is the sign that the solution is over.
            if (!replay) break;
            if (host.engine().sceneName() != "Level1") continue;
            bannerInLevel = bannerInLevel || host.engine().Find("SolutionBanner");
            auto* player = host.engine().FindObjectOfType<QV::Player>();
            if (Time::fastForward()) ++fastPictures;
            // Positions during fast forward are left out, so startX is where the normal pace
            // begins and not the level's start.
            if (!player || Time::fastForward()) continue;
            const float x = player->transform().position().x;
            if (!started) startX = x;
            started = true;
            furthest = std::max(furthest, x);
            alive = alive && !player->isDead;
        }
        host.RunFrames(2);
        EXPECT_TRUE(bannerInLevel) << "the SOLUTION banner over the level";
        EXPECT_TRUE(alive);
        EXPECT_LT(startX, c.startsBefore) << "where the solution is first shown at its own pace";
        EXPECT_GT(startX, c.startsAfter);
        if (c.pastCheckpoint) {
            ASSERT_GT(fastPictures, 0) << "the way to the checkpoint goes by fast";
            // An average, not a rule for each picture: 10 fast pictures need at least 80 frames
            // between them.
            EXPECT_GE(fastFrames, 8 * fastPictures) << "many frames to a picture on the way";
        }
        EXPECT_FALSE(Time::fastForward());
        // For a death at x 12, the furthest point must be at least 14 and less than 24.
        EXPECT_GE(furthest, c.deathX + 2) << "a little past the death";
        EXPECT_LT(furthest, c.deathX + 12) << "and not much further";
        EXPECT_EQ(host.engine().sceneName(), "Level1");
        EXPECT_EQ(host.engine().Find("SolutionBanner"), nullptr);
        EXPECT_FALSE(gs.replayingSolution);
        EXPECT_FALSE(gs.restartFromCheckpoint) << "the level starts again from its start";
        auto* player = host.engine().FindObjectOfType<QV::Player>();
        ASSERT_NE(player, nullptr);
        // The player was last seen beyond the place of death, so an x below 10 shows that the
        // level really began again.
        EXPECT_LT(player->transform().position().x, 10.f);
        EXPECT_NE(QV::UIGameSceneController::instance, nullptr) << "the level's own HUD is back";
        EXPECT_EQ(gs.gameData, before) << "no life, coin or unlock from the solution";
        EXPECT_FALSE(log.Has(Log::Level::Warning, {"no segment to show"}));
    }
}
