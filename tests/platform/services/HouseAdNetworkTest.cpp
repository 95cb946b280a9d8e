/*
 * Runs a house ad network inside an engine stepped by a fixed frame time and checks what its
 * listeners hear about interstitials, banners and rewarded videos. Callbacks arrive on a thread
 * other than the test's, so they are collected in a record behind a mutex and counted by name.
 * Each network gets its listeners and auto-cache settings before it is initialized, and loses its
 * listeners again before the record is destroyed. Time passes only through engine frames, so waits
 * and video lengths are counted in sixtieths of a second. The last two tests cover parsing the
 * fill mode and reading the ad catalogue, without an engine.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/HouseAdNetwork.hpp"
#include "platform/services/IBannerAdListener.hpp"
#include "platform/services/IInterstitialAdListener.hpp"
#include "platform/services/IRewardedVideoAdListener.hpp"
#include "support/LogCapture.hpp"

namespace {
constexpr float kFrame = 1 / 60.f; // s

// Writes down every callback and the thread it came on.
struct Recorder : IInterstitialAdListener, IBannerAdListener, IRewardedVideoAdListener {
    // Guards both vectors: callbacks append from another thread while the test counts.
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    void Note(const std::string& c)
    {
        std::lock_guard lock(mutex);
        // Both vectors grow under the same lock, so entry i of threads is the thread of entry i of
        // calls.
        calls.push_back(c);
        threads.push_back(std::this_thread::get_id());
    }
    int Count(const std::string& c)
    {
        std::lock_guard lock(mutex);
        // Matches the whole text, so "v.finished hint 1" is counted only when both the reward name
        // and the amount are right.
        return static_cast<int>(std::count(calls.begin(), calls.end(), c));
    }
    void onInterstitialLoaded(bool) override { Note("i.loaded"); }
    void onInterstitialFailedToLoad() override { Note("i.failed"); }
    void onInterstitialShowFailed() override { Note("i.showFailed"); }
    void onInterstitialShown() override { Note("i.shown"); }
    void onInterstitialClosed() override { Note("i.closed"); }
    void onInterstitialClicked() override { Note("i.clicked"); }
    void onInterstitialExpired() override { Note("i.expired"); }
    void onBannerLoaded(int, bool) override { Note("b.loaded"); }
    void onBannerFailedToLoad() override { Note("b.failed"); }
    void onBannerShown() override { Note("b.shown"); }
    void onBannerShowFailed() override { Note("b.showFailed"); }
    void onBannerClicked() override { Note("b.clicked"); }
    void onBannerExpired() override { Note("b.expired"); }
    void onRewardedVideoLoaded(bool) override { Note("v.loaded"); }
    void onRewardedVideoFailedToLoad() override { Note("v.failed"); }
    void onRewardedVideoShowFailed() override { Note("v.showFailed"); }
    void onRewardedVideoShown() override { Note("v.shown"); }
    void onRewardedVideoFinished(double amount, const std::string& name) override
    {
        // Name and amount go into the text, so a test can check them through Count(). The cast
        // drops any fraction: an amount of 1.9 would be noted as 1.
        Note("v.finished " + name + " " + std::to_string(static_cast<int>(amount)));
    }
    void onRewardedVideoClosed(bool finished) override { Note(finished ? "v.closed finished" : "v.closed early"); }
    void onRewardedVideoExpired() override { Note("v.expired"); }
    void onRewardedVideoClicked() override { Note("v.clicked"); }
};

InputEvent KeyEvent(InputEvent::Type type, Key k)
{
    InputEvent e;
    e.type = type;
    e.key = k;
    return e;
}

AdCatalog TestCatalogue()
{
    AdCatalog c;
    // Reward name and amount; a video run to its end in this placement is noted as "v.finished
    // hint 1".
    c.placements["REWARDED_HINT"] = {"hint", 1};
    c.cards.push_back({"TEST", {"a line"}, "#3c5fe0", {}});
    return c;
}
} // namespace

class HouseAdNetworkTest : public ::testing::Test {
protected:
    void Start(AdFill fill)
    {
        ads = &engine.AddSystem<HouseAdNetwork>(fill, TestCatalogue());
        // Listeners and auto-cache come before Initialize(), so the first load results are
        // recorded too. The wait at the end lets those callbacks arrive before the test body goes
        // on.
        ads->SetInterstitialListener(&heard);
        ads->SetBannerListener(&heard);
        ads->SetRewardedVideoListener(&heard);
        for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo}) ads->SetAutoCache(k, true);
        ads->Initialize("key", AdKind::Interstitial | AdKind::Banner | AdKind::RewardedVideo);
        ads->WaitForCallbacks();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    void Press(Key k)
    {
        // Down and up go into separate frames, so the engine sees the key held for one whole
        // frame. One press therefore moves time on by two frames.
        input.Queue(KeyEvent(InputEvent::Type::KeyDown, k));
        Frames(1);
        input.Queue(KeyEvent(InputEvent::Type::KeyUp, k));
        Frames(1);
    }
    void TearDown() override
    {
        // The record is declared after the engine and so is destroyed first; without detaching,
        // the network could still call a dead listener. The pointer stays null in a test that
        // never calls Start().
        if (ads) {
            ads->SetInterstitialListener(nullptr);
            ads->SetBannerListener(nullptr);
            ads->SetRewardedVideoListener(nullptr);
        }
    }

    LogCapture log;
    Engine engine;
    // Initialized from the engine, so it has to stay declared below it.
    Input& input = engine.AddSystem<Input>();
    HouseAdNetwork* ads = nullptr;
    Recorder heard;
};

TEST_F(HouseAdNetworkTest, EachFillLoadsWhenItSaysAndCallbacksComeFromAnotherThread)
{
    struct Case {
        const char* fill;
        int framesBeforeLoaded; // -1: never loads
    };
    // At 60 frames a second a delay of 0.5 s is 30 frames, while "always" should be loaded at
    // once.
    const Case cases[] = {{"always", 0}, {"delay:0.5", 30}, {"never", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        Engine fresh;
        Input& in = fresh.AddSystem<Input>();
        (void)in;
        auto& network = fresh.AddSystem<HouseAdNetwork>(*AdFill::Parse(c.fill), TestCatalogue());
        Recorder r;
        network.SetInterstitialListener(&r);
        network.SetAutoCache(AdKind::Interstitial, true);
        network.Initialize("key", static_cast<int>(AdKind::Interstitial));
        int frames = 0;
        // The cap of 120 frames, two seconds, ends the loop for the fill that never loads.
        while (!network.IsLoaded(AdKind::Interstitial) && frames < 120) {
            fresh.Frame(kFrame);
            ++frames;
        }
        // Lets callbacks still under way arrive before they are counted.
        network.WaitForCallbacks();
        if (c.framesBeforeLoaded < 0) {
            EXPECT_FALSE(network.IsLoaded(AdKind::Interstitial));
            // At least one, because the test does not fix how often a failed load is tried again
            // within the 120 frames.
            EXPECT_GE(r.Count("i.failed"), 1);
            EXPECT_EQ(r.Count("i.loaded"), 0);
        } else {
            // One frame of slack: 1/60 has no exact float value, so thirty steps may add up to
            // slightly less or more than 0.5.
            EXPECT_NEAR(frames, c.framesBeforeLoaded, 1);
            EXPECT_EQ(r.Count("i.loaded"), 1);
        }
        for (std::thread::id t : r.threads) EXPECT_NE(t, std::this_thread::get_id());
        // The record goes out of scope before the engine of this round does, so it must be
        // detached here.
        network.SetInterstitialListener(nullptr);
    }
}

TEST_F(HouseAdNetworkTest, ARewardedVideoPaysItsPlacementsRewardOnlyWhenItRunsToTheEnd)
{
    Start({AdFill::Mode::Always, 0});
    ASSERT_TRUE(ads->Show(AdKind::RewardedVideo, "REWARDED_HINT"));
    // 298 frames are about 4.97 s, just short of the five-second video; the three that follow make
    // 301 and carry it past the end.
    Frames(60 * 5 - 2);
    EXPECT_TRUE(ads->IsShowingFullScreen());
    EXPECT_EQ(heard.Count("v.finished hint 1"), 0);
    Frames(3);
    EXPECT_FALSE(ads->IsShowingFullScreen());
    EXPECT_EQ(heard.Count("v.finished hint 1"), 1);
    EXPECT_EQ(heard.Count("v.closed finished"), 1);

    // Closed early: nothing paid.
    ASSERT_TRUE(ads->Show(AdKind::RewardedVideo, "REWARDED_HINT"));
    // One second into the video, well before its end.
    Frames(60);
    Press(Key::Back);
    EXPECT_FALSE(ads->IsShowingFullScreen());
    // Still the one reward from the first showing.
    EXPECT_EQ(heard.Count("v.finished hint 1"), 1);
    EXPECT_EQ(heard.Count("v.closed early"), 1);
}

TEST_F(HouseAdNetworkTest, AnInterstitialClosesOnlyAfterItsWaitAndTakesThePressesMeanwhile)
{
    Start({AdFill::Mode::Always, 0});
    ASSERT_TRUE(ads->Show(AdKind::Interstitial));
    input.Queue(KeyEvent(InputEvent::Type::KeyDown, Key::Confirm));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Confirm)) << "nothing under the ad sees a press";
    input.Queue(KeyEvent(InputEvent::Type::KeyUp, Key::Confirm));
    // Only about three frames have passed since the ad was shown, so this Back must be refused.
    Press(Key::Back);
    EXPECT_TRUE(ads->IsShowingFullScreen()) << "not closable in its first two seconds";
    // Another 120 frames are two seconds by themselves, so the wait is over whatever came before.
    Frames(120);
    Press(Key::Back);
    EXPECT_FALSE(ads->IsShowingFullScreen());
    // The single Confirm press counts as the click; neither Back press adds one.
    EXPECT_EQ(heard.Count("i.clicked"), 1);
    EXPECT_EQ(heard.Count("i.closed"), 1);
}

TEST_F(HouseAdNetworkTest, ShowingWithNothingLoadedFailsWithItsCallback)
{
    Start({AdFill::Mode::Never, 0});
    Frames(2);
    EXPECT_FALSE(ads->Show(AdKind::RewardedVideo, "REWARDED_HINT"));
    EXPECT_FALSE(ads->Show(AdKind::Banner));
    // Show() reports failure by its return value at once, but the matching callback comes from the
    // other thread.
    ads->WaitForCallbacks();
    EXPECT_EQ(heard.Count("v.showFailed"), 1);
    EXPECT_EQ(heard.Count("b.showFailed"), 1);
    EXPECT_FALSE(ads->IsShowingFullScreen());
}

TEST(AdFillTest, ParsesTheCommandLineForms)
{
    EXPECT_EQ(AdFill::Parse("always")->mode, AdFill::Mode::Always);
    EXPECT_EQ(AdFill::Parse("never")->mode, AdFill::Mode::Never);
    EXPECT_FLOAT_EQ(AdFill::Parse("delay:2.5")->delay, 2.5f);
    // Text after the number and negative delays are refused. "nan" needs care because common
    // number parsers accept it and a plain "less than zero" check lets it through.
    for (const char* bad : {"", "sometimes", "delay:", "delay:-1", "delay:2s", "delay:nan"})
        EXPECT_FALSE(AdFill::Parse(bad)) << bad;
}

TEST(AdCatalogTest, TheGamesCatalogueReadsAndABrokenOneKeepsTheDefaultsWithALine)
{
    LogCapture log;
    // Reads the game's real catalogue, so renaming a placement or reward there fails this test.
    AdCatalog game = AdCatalog::Load(AdCatalog::DefaultPath());
    EXPECT_EQ(game.RewardFor("REWARDED_HINT").name, "hint");
    EXPECT_EQ(game.RewardFor("CHECKPOINT_RESTART_REWARD").name, "restart");
    // An unknown placement gives a reward with an empty name instead of an error.
    EXPECT_EQ(game.RewardFor("NO_SUCH_PLACEMENT").name, "");
    // No warning so far, so the one found below must come from the missing file.
    EXPECT_EQ(log.Count(Log::Level::Warning), 0u);

    AdCatalog missing = AdCatalog::Load("/nonexistent/ads.json");
    EXPECT_FLOAT_EQ(missing.rewardedSeconds, 5);
    EXPECT_FALSE(missing.cards.empty());
    EXPECT_TRUE(log.Has(Log::Level::Warning, {"/nonexistent/ads.json"}));
}
