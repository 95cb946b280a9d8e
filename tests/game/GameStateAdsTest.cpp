/*
 * Drives a GameState and a HouseAdNetwork frame by frame inside a real engine with empty scenes.
 * Start connects the two and runs frames until the first ads have reported; a test then asks for
 * an ad, lets frames pass and looks at the state, the log and the clock. Rewards, pauses and scene
 * changes take effect in later frames, so the frame counts between steps are part of what is
 * tested. The last test follows level events into the analytics log instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameDataFile.hpp"
#include "game/GameState.hpp"
#include "game/LevelAnalytics.hpp"
#include "game/RemoteConfig.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/AnalyticsLog.hpp"
#include "platform/services/AnalyticsSdk.hpp"
#include "platform/services/HouseAdNetwork.hpp"
#include "platform/services/ServiceTasks.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

using QV::GameState;

namespace {
constexpr float kFrame = 1 / 60.f;    // s
// 5 s at 60 frames per second are 300 frames, so this comes to 302.
constexpr int kVideoFrames = 5 * 60 + 2; // a rewarded video to its end, and a frame to spare

// Only the hint amount varies, so that a test can try a reward of zero; the restart reward is
// always 1.
AdCatalog Catalogue(double hintAmount)
{
    AdCatalog c;
    c.interstitialClosableAfter = 0; // the tests close interstitials at once
    c.placements["REWARDED_HINT"] = {"hint", hintAmount};
    c.placements["CHECKPOINT_RESTART_REWARD"] = {"restart", 1};
    c.cards.push_back({"TEST", {}, "#3c5fe0", {}});
    return c;
}
} // namespace

class GameStateAdsTest : public ::testing::Test {
protected:
    // Scene changes need files to load, so each scene name gets a document without objects. The
    // asset folder must be set before the first scene is loaded.
    void SetUp() override
    {
        std::filesystem::create_directories(folder.File("assets/scenes"));
        for (const char* name : {"MainMenu", "GameScene", "SolutionScene", "Level1", "Level2", "Level3", "Level4", "Level5"})
            std::ofstream(folder.File("assets/scenes/") + name + ".json")
                << R"({"scene": ")" << name << R"(", "objects": []})";
        SceneLoader::SetAssetDir(folder.File("assets"));
        ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    }
    // The asset folder and the shared analytics object outlive the engine, so both are put back
    // for the next test.
    void TearDown() override
    {
        SceneLoader::SetAssetDir(SNW_ASSET_DIR);
        AnalyticsSdk::Shared().Reset();
    }
    // A game state listening to an ad network with the given fill.
    GameState& Start(AdFill fill, double hintAmount = 1)
    {
        ads = &engine.AddSystem<HouseAdNetwork>(fill, Catalogue(hintAmount));
        GameState& gs = engine.CreateObject("GameState").AddComponent<GameState>();
        gs.InitializeAds();
        // The network reports through callbacks in later frames; after these two the first ads
        // have loaded or failed.
        Frames(2);
        return gs;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // The deaths (1-based) whose ad step showed an interstitial.
    std::vector<int> DeathsWithInterstitial(GameState& gs, int deaths, int hintAfter = 0)
    {
        std::vector<int> shown;
        for (int d = 1; d <= deaths; ++d) {
            // One call stands for one death. It either shows the interstitial or only counts, and
            // the frames after it let the closing be handled and the pause end.
            gs.ShowAD();
            if (ads->IsShowingFullScreen()) {
                shown.push_back(d);
                ads->CloseShown();
            }
            Frames(3);
            if (d == hintAfter) {
                EXPECT_TRUE(gs.WatchAdToEarnHint());
                Frames(kVideoFrames + 2);
            }
        }
        return shown;
    }

    TempDataFolder folder;
    LogCapture log;
    // Declared after the folder and the log, so it is destroyed before them, and before the
    // systems, which are added to it.
    Engine engine;
    Input& input = engine.AddSystem<Input>();
    ServiceTasks& tasks = engine.AddSystem<ServiceTasks>();
    HouseAdNetwork* ads = nullptr;
};

TEST_F(GameStateAdsTest, InterstitialsComeEveryFewDeathsAndARewardRestartsTheCount)
{
    struct Case {
        int interval;
        int hintAfter; // death after which a hint video is watched; 0: none
        std::vector<int> expected;
    };
    // With interval 5, deaths 1 to 5 raise the count from 0 to 5 and the 6th finds 5 and shows the
    // ad, which starts again from 0. A reward after death 3 also resets the count, so 4 to 8 count
    // and 9 shows. With interval 0 the count is never too low.
    const Case cases[] = {
        {5, 0, {6, 12, 18}},
        {5, 3, {9, 15}}, // the 6th death after the reward
        {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    };
    GameState& gs = Start({AdFill::Mode::Always, 0});
    RemoteConfig& config = engine.CreateObject("RemoteConfig").AddComponent<RemoteConfig>();
    config.StopAllSequences(); // the pacing is the test's, not a settings document's
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + ", hint after " + std::to_string(c.hintAfter));
        config.interstitialInterval = c.interval;
        // The cases share one game state, so the count left by the previous case has to go.
        gs.ads.deathsSinceLastAD = 0;
        EXPECT_EQ(DeathsWithInterstitial(gs, 18, c.hintAfter), c.expected);
    }
}

TEST_F(GameStateAdsTest, AHintRewardLoadsTheSolutionAndStartsTheCountdown)
{
    GameState& gs = Start({AdFill::Mode::Always, 0});
    // Not zero, so that the reset by the reward is visible.
    gs.ads.deathsSinceLastAD = 4;
    ASSERT_TRUE(gs.WatchAdToEarnHint());
    EXPECT_EQ(log.CountExactly("Show rewarded video. Interval = 120"), 1);
    Frames(kVideoFrames);
    EXPECT_EQ(engine.sceneName(), "SolutionScene");
    EXPECT_EQ(log.CountExactly("Reward: 1 hint"), 1);
    EXPECT_EQ(gs.ads.deathsSinceLastAD, 0);
    // 0.05 s is three frames, room for the countdown having started shortly before this check.
    EXPECT_NEAR(gs.ads.rewarded_ad_countdown, RemoteConfig::default_REWARDED_AD_INTERVAL, 0.05);
    // 60 frames are one second, which the countdown must have lost.
    Frames(60);
    EXPECT_NEAR(gs.ads.rewarded_ad_countdown, RemoteConfig::default_REWARDED_AD_INTERVAL - 1, 0.05);
    EXPECT_FALSE(gs.ads.adIsShowing);
    EXPECT_FALSE(Time::isStopped());
}

TEST_F(GameStateAdsTest, TheHintsVideoShowsTheTipForTheTrapOfTheDeath)
{
    GameState& gs = Start({AdFill::Mode::Always, 0});
    struct Case {
        const char* segment;
        int level;
        float x;
        const char* firstLine;
    };
    // A named segment picks the tip directly. Without one, the level, counted from 0, and the x
    // position of the death decide.
    const Case cases[] = {{"Trap_06", 0, 0, "The stone between the pits grows spikes."},
                          {"", 0, 380, "Wait at the low wall for the lift."},
                          {"", 2, 344, "Two columns of arrows: watch one go by,"}};
    for (const Case& c : cases) {
        gs.lastDeathSegment = c.segment;
        gs.currentLevel = c.level;
        gs.lastDeathX = c.x;
        ASSERT_TRUE(gs.WatchAdToEarnHint());
        ASSERT_TRUE(ads->shown());
        EXPECT_EQ(ads->ShownCard().title, "HOW TO GET PAST");
        ASSERT_FALSE(ads->ShownCard().lines.empty());
        EXPECT_EQ(ads->ShownCard().lines.front(), c.firstLine) << c.segment << " " << c.x;
        // The card is known as soon as the video is shown, so it need not run to its end. It must
        // be closed before the next video is requested.
        ads->CloseShown();
        Frames(3);
    }
    ASSERT_TRUE(gs.WatchAdForRestarts());
    EXPECT_FALSE(ads->shown()->gameCard) << "other videos show the network's own cards";
}

TEST_F(GameStateAdsTest, AHintOfAmountZeroResetsTheCountAndLoadsNothing)
{
    GameState& gs = Start({AdFill::Mode::Always, 0}, 0);
    gs.ads.deathsSinceLastAD = 4;
    ASSERT_TRUE(gs.WatchAdToEarnHint());
    // Long enough for the video to end and for a scene change to happen, if one had been
    // requested.
    Frames(kVideoFrames + 2);
    EXPECT_EQ(log.CountExactly("Reward: 0 hint"), 1);
    EXPECT_EQ(gs.ads.deathsSinceLastAD, 0);
    EXPECT_EQ(engine.sceneName(), "GameScene");
    EXPECT_FLOAT_EQ(gs.ads.rewarded_ad_countdown, 0);
}

// The reward, the pause's start and its end each take a frame of their own.
TEST_F(GameStateAdsTest, ARestartRewardRaisesTheEventOnceThenThePauseEndsAFrameLater)
{
    GameState& gs = Start({AdFill::Mode::Always, 0});
    int earned = 0;
    // Counts calls, so that an event raised twice is noticed as well as one that never comes.
    gs.checkpointRestartEarned.Add([&] { ++earned; });
    ASSERT_TRUE(gs.WatchAdForRestarts());
    Frames(2);
    EXPECT_TRUE(gs.ads.adIsShowing);
    EXPECT_EQ(Time::timeScale(), 0);
    while (earned == 0 && Time::frameCount() < 1000) Frames(1);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(log.CountExactly("Reward: 1 restart"), 1);
    EXPECT_TRUE(gs.ads.adIsShowing) << "the pause ends in the next frame";
    Frames(1);
    EXPECT_FALSE(gs.ads.adIsShowing);
    EXPECT_EQ(Time::timeScale(), 1);
    // A few more frames to show that the event is not raised again after the pause.
    Frames(5);
    EXPECT_EQ(earned, 1);
}

TEST_F(GameStateAdsTest, TheMenusRestartVideoAddsItsRewardToTheCounterAndSavesIt)
{
    struct Case {
        bool fromMenu;
        int32_t before;
        int32_t after;
    };
    // The menu adds the reward of 1, while the other offer leaves the counter alone. Unlimited
    // restarts must stay as they are: the value is the int32 maximum, and adding 1 would overflow.
    const Case cases[] = {{true, 20, 21}, {false, 20, 20}, {true, QV::GameData::kUnlimitedRestarts, QV::GameData::kUnlimitedRestarts}};
    GameState& gs = Start({AdFill::Mode::Always, 0});
    int earned = 0;
    gs.checkpointRestartEarned.Add([&] { ++earned; });
    for (const Case& c : cases) {
        gs.gameData.restarts = c.before;
        earned = 0;
        ASSERT_TRUE(c.fromMenu ? gs.WatchAdToBankRestarts() : gs.WatchAdForRestarts());
        while (earned == 0 && Time::frameCount() < 5000) Frames(1);
        EXPECT_EQ(earned, 1) << "the menu refreshes its counter, the HUD restarts";
        EXPECT_EQ(gs.gameData.restarts, c.after) << c.fromMenu;
        QV::GameData saved;
        saved.Initialize();
        // Read into a separate record, so the comparison uses the file and not the state in
        // memory.
        QV::GameDataFile::LoadSaveData(saved);
        // When the counter did not change, the file may still hold the 21 of an earlier case.
        if (c.after != c.before) {
            EXPECT_EQ(saved.restarts, c.after) << "saved at once";
        }
        // Lets the pause end before the next case asks for a video.
        Frames(3);
    }
}

TEST_F(GameStateAdsTest, AnAdShownWhileThePauseLayerHoldsTheClockLeavesItStopped)
{
    GameState& gs = Start({AdFill::Mode::Always, 0});
    // Only the address matters, as it identifies who stopped the clock; the value is not used.
    const int pauseLayer = 0; // any owner other than the ad
    Time::Stop(&pauseLayer);
    gs.ads.deathsSinceLastAD = 5;
    gs.ShowAD();
    ASSERT_TRUE(ads->IsShowingFullScreen());
    Frames(2);
    EXPECT_TRUE(gs.ads.adIsShowing);
    // The clock already stood still when the ad began, so the scale remembered for afterwards is
    // 0, not 1.
    EXPECT_FLOAT_EQ(gs.ads.prevTimeScale, 0);
    ads->CloseShown();
    Frames(2);
    EXPECT_FALSE(gs.ads.adIsShowing);
    EXPECT_EQ(Time::timeScale(), 0) << "the game stays paused";
    // The clock runs again only when the owner that stopped it lets go.
    Time::Resume(&pauseLayer);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(GameStateAdsTest, WithNothingLoadedTheOffersReturnFalseAndChangeNothing)
{
    GameState& gs = Start({AdFill::Mode::Never, 0});
    // Not zero, so that a reset or an extra count would be noticed.
    gs.ads.deathsSinceLastAD = 2;
    EXPECT_FALSE(gs.WatchAdForRestarts());
    EXPECT_FALSE(gs.WatchAdToEarnHint());
    gs.ShowEndOfLevelAd();
    Frames(3);
    EXPECT_EQ(gs.ads.deathsSinceLastAD, 2);
    EXPECT_FALSE(gs.ads.adIsShowing);
    EXPECT_FALSE(ads->IsShowingFullScreen());
    EXPECT_EQ(log.CountExactly("Video shown"), 0);
    // At least one rather than an exact number, so the test does not depend on how often loading
    // is tried.
    EXPECT_GE(log.CountExactly("Video failed"), 1);
    EXPECT_GE(log.CountExactly("Interstitial failed to load"), 1);
}

TEST_F(GameStateAdsTest, StartingAdsSaysTheConsentAndTheCallbacksLogTheirLines)
{
    // Stored before Start, because the consent is read when the ads are initialized.
    Preferences::Get().SetInt(GameState::kConsentPreference, 1);
    GameState& gs = Start({AdFill::Mode::Always, 0});
    for (const char* line : {"Has consent True", "Interstitial loaded precache(False)", "Banner loaded", "Video loaded"})
        EXPECT_EQ(log.CountExactly(line), 1) << line;
    gs.ShowAD(); // the banner, and the first death only counts
    Frames(2);
    EXPECT_TRUE(ads->bannerShown());
    EXPECT_EQ(log.CountExactly("Banner shown"), 1);
    // The change is only requested here and happens in the next frame, so the banner is checked
    // after that.
    engine.LoadScene("Level1");
    Frames(1);
    EXPECT_FALSE(ads->bannerShown()) << "hidden when the scene goes";
}

TEST_F(GameStateAdsTest, LevelMomentsGoToBothChannelsAsJsonLines)
{
    GameState& gs = Start({AdFill::Mode::Never, 0});
    gs.InitializeAnalytics();
    Frames(1); // the dependency check answers by the next frame
    ASSERT_NE(gs.app, nullptr);
    gs.currentSlot().Use();
    gs.LoadLevelWithIndex(2);
    QV::LevelAnalytics::LevelFail(gs.currentLevel + 1);
    // Index 4 is the fifth level. Moving on from it reports level 5 as completed and level 6 as
    // started, since events count from 1.
    gs.currentLevel = 4;
    gs.RunNextLevel(true);

    std::vector<std::string> got;
    std::ifstream in(AnalyticsLog::Path());
    for (std::string text; std::getline(in, text);) {
        auto line = nlohmann::json::parse(text);
        // The time differs on every run, so only its presence is checked and it is left out of the
        // comparison.
        EXPECT_TRUE(line.contains("time"));
        got.push_back(line["channel"].get<std::string>() + " " + line["event"].get<std::string>() + " " +
                      line["parameters"].dump());
    }
    // Each moment gives a platform line with a numeric index and then an sdk line with the level
    // as text. Failing and completing are both level_end in the sdk channel, told apart by success
    // 0 or 1. The JSON library sorts object keys, so the parameter order is fixed.
    const std::vector<std::string> expected = {
        R"(platform level_start {"level_index":3})",
        R"(sdk level_start {"level_name":"3"})",
        R"(platform level_fail {"level_index":3})",
        R"(sdk level_end {"level_name":"3","success":0})",
        R"(platform level_complete {"level_index":5})",
        R"(sdk level_end {"level_name":"5","success":1})",
        R"(platform level_start {"level_index":6})",
        R"(sdk level_start {"level_name":"6"})",
    };
    EXPECT_EQ(got, expected);
}
