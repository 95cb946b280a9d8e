/*
 * Runs the game's ads: the methods here ask the network to show one, its callbacks log and at most
 * leave values and flags behind, and Update turns those flags into changes to the game.
 * InitializeAds has to run first, since it registers this object as the listener for all three
 * kinds of ad. A full-screen ad then goes from its shown callback through Update to BeginAdPause,
 * and from its closed callback to EndAdPause. A finished video leaves its reward's name and
 * amount, which Update hands to ApplyReward. StopListening takes the registration back and lets go
 * of the clock.
 */
#include "game/GameState.hpp"

#include "game/HintTips.hpp"
#include "game/NumberText.hpp"
#include "game/RemoteConfig.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Translations.hpp"
#include "platform/services/HouseAdNetwork.hpp"
#include "platform/storage/Preferences.hpp"

// GameState's ad duties: starting the ad network, deciding when an ad shows,
// listening to its callbacks and applying their results in Update.
namespace QV {
namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
} // namespace

// Looked up on each use rather than stored, and null when the game has no network, so each caller
// here checks it first.
IAdNetwork* GameState::Ads() const { return HouseAdNetwork::Current(); }

// Counted in calls of ShowAD, not in time; the built-in default applies while no RemoteConfig
// exists.
int GameState::InterstitialInterval()
{
    return RemoteConfig::instance ? RemoteConfig::instance->interstitialInterval
                                  : RemoteConfig::default_INTERSTITIAL_INTERVAL;
}

// In the unit of Time::deltaTime, because Update counts rewarded_ad_countdown down by it.
float GameState::RewardedAdInterval()
{
    return RemoteConfig::instance ? RemoteConfig::instance->rewardedAdInterval
                                  : RemoteConfig::default_REWARDED_AD_INTERVAL;
}

void GameState::StopListening()
{
    // An ad pause this object holds must not outlive it.
    Time::Resume(this);
    // The clock is released above this return, so that happens even when no engine is current.
    if (!Engine::HasCurrent()) return;
    if (IAdNetwork* ads = Ads()) {
        // Undoes the three registrations of InitializeAds, so the network keeps no pointer to this
        // object once it is gone.
        ads->SetInterstitialListener(nullptr);
        ads->SetBannerListener(nullptr);
        ads->SetRewardedVideoListener(nullptr);
    }
}

void GameState::InitializeAds()
{
    IAdNetwork* ads = Ads();
    if (!ads) {
        Log::Warning("GameState: this game has no ad network; no ads will show");
        return;
    }
    AdSdkSettings settings; // its defaults are the game's choices: no SDK log, no test ads, ...
    ads->Configure(settings);
    // Listeners and auto-caching are set before Initialize, so a callback raised while the network
    // starts already has its receiver.
    ads->SetBannerListener(this);
    ads->SetInterstitialListener(this);
    ads->SetRewardedVideoListener(this);
    for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo}) ads->SetAutoCache(k, true);
    const bool consent = Preferences::Get().GetInt(kConsentPreference, 0) == 1;
    Log::Info(std::string("Has consent ") + TrueFalse(consent));
    ads->Initialize(appKey, AdKind::Interstitial | AdKind::Banner | AdKind::RewardedVideo);
    engine().sceneUnloaded.Add([this] { OnSceneUnload(); }, this);
}

void GameState::OnSceneUnload()
{
    // The sound pool forgets its players through its own scene-unloaded callback.
    HideBannerAd();
}

void GameState::ShowAD()
{
    IAdNetwork* ads = Ads();
    if (ads && ads->IsLoaded(AdKind::Banner)) ads->Show(AdKind::Banner);
    // With an interval of 3 the counter goes 0, 1, 2, 3 over three calls that show a banner at
    // most; the fourth finds 3 < 3 false and tries the interstitial. When none is loaded the
    // counter stays at 3, so the next call tries again at once instead of waiting out another
    // interval.
    if (deathsSinceLastAD < InterstitialInterval()) {
        deathsSinceLastAD += 1;
        return;
    }
    if (ads && ads->IsLoaded(AdKind::Interstitial)) {
        deathsSinceLastAD = 0;
        ads->Show(AdKind::Interstitial);
    }
}

void GameState::HideBannerAd()
{
    if (IAdNetwork* ads = Ads()) ads->HideBanner();
}

// True means only that the video was asked for. The reward comes later, through
// onRewardedVideoFinished and Update, and that is what loads the solution scene.
bool GameState::WatchAdToEarnHint()
{
    Log::Info("Show rewarded video. Interval = " + NumberText(RewardedAdInterval()));
    IAdNetwork* ads = Ads();
    if (!ads || !ads->IsLoaded(AdKind::RewardedVideo)) return false;
    // The card must be handed over before Show to belong to this video. Without a tip nothing is
    // set.
    if (auto card = HintCard()) ads->SetNextCard(*card);
    ads->Show(AdKind::RewardedVideo, kHintPlacement);
    return true;
}

std::optional<AdCatalog::Card> GameState::HintCard() const
{
    const HintTips& tips = HintTips::Shared();
    const std::string tip = tips.For(lastDeathSegment, SceneForLevel(currentLevel), lastDeathX);
    if (tip.empty()) return std::nullopt;
    AdCatalog::Card card;
    card.title = tips.title;
    card.colour = kHintCardColour;
    // Translated whole, then cut into the card's lines.
    const std::string text = Tr(tip);
    // Each pass takes the text up to the next line break, or to the end. "a\nb" has size 3: the
    // first pass gives "a" and moves start to 2, the second gives "b" and moves it to 4, which
    // ends the loop. Because of `<=`, a text ending in a line break also gives a last, empty line.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        card.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return card;
}

bool GameState::WatchAdForRestarts()
{
    // Cleared here because a banking video that never finished would have left it set, and this
    // restart would then be paid into the counter too.
    bankRestartReward_ = false;
    return ShowRestartVideo();
}

bool GameState::WatchAdToBankRestarts()
{
    // Must be set before the video starts: both restart videos use the same placement and reward,
    // so this flag alone tells ApplyReward which one was asked for.
    bankRestartReward_ = true;
    return ShowRestartVideo();
}

bool GameState::ShowRestartVideo()
{
    IAdNetwork* ads = Ads();
    if (!ads || !ads->IsLoaded(AdKind::RewardedVideo)) return false;
    ads->Show(AdKind::RewardedVideo, kRestartPlacement);
    return true;
}

void GameState::ShowEndOfLevelAd()
{
    IAdNetwork* ads = Ads();
    if (!ads) return;
    // Neither branch touches deathsSinceLastAD; only a finished video resets it, by way of Update.
    if (ads->IsLoaded(AdKind::RewardedVideo)) ads->Show(AdKind::RewardedVideo, kEndOfLevelPlacement);
    else if (ads->IsLoaded(AdKind::Interstitial)) ads->Show(AdKind::Interstitial, kEndOfLevelPlacement);
}

void GameState::writeExternalStorageResponse(int result)
{
    Log::Info(result == 0 ? "WRITE_EXTERNAL_STORAGE permission granted" : "WRITE_EXTERNAL_STORAGE permission grant refused");
}

void GameState::accessCoarseLocationResponse(int result)
{
    Log::Info(result == 0 ? "ACCESS_COARSE_LOCATION permission granted" : "ACCESS_COARSE_LOCATION permission grant refused");
}

// --- the frame ------------------------------------------------------------------

void GameState::Update()
{
    // Clamped so the countdown ends at exactly 0: with 0.01 left and a frame of 0.016 it becomes
    // 0, not -0.006.
    if (rewarded_ad_countdown > 0) rewarded_ad_countdown = std::max(0.f, rewarded_ad_countdown - Time::deltaTime());
    // One ad result per frame: the reward first, then the pause's start, then its end.
    if (processReward.exchange(false)) {
        deathsSinceLastAD = 0; // the finished video's reset, made here on the main thread
        ApplyReward();
        return;
    }
    // `exchange` reads and clears the flag in one atomic step, so a callback on another thread
    // cannot slip in between and be lost. If an ad was shown and closed before this frame, the
    // pause begins now and ends in the next one, never the other way round.
    if (processAdShowing.exchange(false)) {
        BeginAdPause();
        return;
    }
    if (processAdStopShowing.exchange(false)) EndAdPause();
}

void GameState::ApplyReward()
{
    const bool hint = rewardName == kHintReward;
    // Any other reward name changes nothing more, though Update has already reset the death
    // counter for it.
    if (!hint && rewardName != kRestartReward) return;
    Log::Info("Reward: " + NumberText(rewardAmount) + " " + rewardName);
    deathsSinceLastAD = 0;
    // The cast drops the fraction, so an amount of 1.9 banks 1. The event is raised for both kinds
    // of restart video, after the banking, so its listeners find the new count.
    if (!hint) {
        // The menu's video pays into the counter; the death overlay's is spent at once.
        if (bankRestartReward_) BankRestarts(static_cast<int>(rewardAmount));
        // Cleared before the event goes out, so a listener that starts another banking video keeps
        // its own setting.
        bankRestartReward_ = false;
        checkpointRestartEarned.Raise();
        return;
    }
    // A hint reward of zero neither starts the countdown nor leaves the current scene.
    if (rewardAmount > 0) {
        rewarded_ad_countdown = RewardedAdInterval();
        engine().LoadScene(kSolutionScene);
    }
}

void GameState::BeginAdPause()
{
    adIsShowing = true;
    // Read before Stop, so it holds the scale from before this pause.
    prevTimeScale = Time::timeScale();
    // The ad holds the clock as one owner among others (pause layer, dialog
    // box): when it lets go, a clock someone else stopped stays stopped.
    Time::Stop(this);
}

void GameState::EndAdPause()
{
    adIsShowing = false;
    Time::Resume(this);
}

// --- callbacks: only values and flags ---------------------------------------------

void GameState::onInterstitialLoaded(bool isPrecache)
{
    Log::Info(std::string("Interstitial loaded precache(") + TrueFalse(isPrecache) + ")");
}
void GameState::onInterstitialFailedToLoad() { Log::Info("Interstitial failed to load"); }
// No flag is raised for a failed show, so the clock is left alone.
void GameState::onInterstitialShowFailed() { Log::Info("Interstitial show failed"); }
void GameState::onInterstitialShown()
{
    Log::Info("Interstitial shown");
    // The pause itself waits for Update, which runs on the main thread where the clock may be
    // changed.
    processAdShowing = true;
}
void GameState::onInterstitialClosed()
{
    Log::Info("Interstitial closed");
    processAdStopShowing = true;
}
void GameState::onInterstitialClicked() { Log::Info("Interstitial clicked"); }
void GameState::onInterstitialExpired() { Log::Info("Interstitial expired"); }

void GameState::onBannerLoaded([[maybe_unused]] int height, [[maybe_unused]] bool isPrecache)
{
    Log::Info("Banner loaded");
}
void GameState::onBannerFailedToLoad() { Log::Info("Banner failed to load"); }
// Banners raise no pause flag: the game keeps running while one is on screen.
void GameState::onBannerShown() { Log::Info("Banner shown"); }
void GameState::onBannerShowFailed() { Log::Info("Banner show failed"); }
void GameState::onBannerClicked() { Log::Info("Banner clicked"); }
void GameState::onBannerExpired() { Log::Info("Banner expired"); }

void GameState::onRewardedVideoLoaded([[maybe_unused]] bool isPrecache) { Log::Info("Video loaded"); }
void GameState::onRewardedVideoFailedToLoad() { Log::Info("Video failed"); }
void GameState::onRewardedVideoShowFailed() { Log::Info("Rewarded video show failed"); }
void GameState::onRewardedVideoShown()
{
    Log::Info("Video shown");
    processAdShowing = true;
}
void GameState::onRewardedVideoFinished(double amount, const std::string& name)
{
    Log::Info("Rewarded ad finished");
    // The values first: the flag's store publishes them to the main thread.
    rewardName = name;
    rewardAmount = amount;
    processReward = true;
}
// `finished` is not needed: the reward hangs on onRewardedVideoFinished alone, and closing only
// ends the pause, whether or not the video was watched through.
void GameState::onRewardedVideoClosed([[maybe_unused]] bool finished)
{
    Log::Info("Video closed");
    processAdStopShowing = true;
}
void GameState::onRewardedVideoExpired() { Log::Info("Video expired"); }
void GameState::onRewardedVideoClicked() { Log::Info("Video Clicked"); }

} // namespace QV
