/*
 * Decides when ads are shown and carries their results back into the game. The show methods ask
 * the network for an ad only when one is loaded. What happens to it comes back through the
 * listener callbacks, which leave values and flags behind; Update picks these up on a later frame,
 * starts or ends the clock pause and pays out rewards. Initialize must run before any callback can
 * arrive, and StopListening undoes the listening and the clock hold.
 */
#include "game/GameAds.hpp"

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

namespace QV {
namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
} // namespace

IAdNetwork* GameAds::Ads() const { return HouseAdNetwork::Current(); }

// Asked anew at each use, so a changed remote value counts from the next death; without a
// RemoteConfig the built-in default applies.
int GameAds::InterstitialInterval()
{
    return RemoteConfig::instance ? RemoteConfig::instance->interstitialInterval
                                  : RemoteConfig::default_INTERSTITIAL_INTERVAL;
}

float GameAds::RewardedAdInterval()
{
    return RemoteConfig::instance ? RemoteConfig::instance->rewardedAdInterval
                                  : RemoteConfig::default_REWARDED_AD_INTERVAL;
}

void GameAds::StopListening()
{
    // An ad pause this object holds must not outlive it.
    Time::Resume(this);
    // Comes after Resume, so the clock hold is dropped even when there is no engine left whose
    // network could be detached.
    if (!Engine::HasCurrent()) return;
    if (IAdNetwork* ads = Ads()) {
        ads->SetInterstitialListener(nullptr);
        ads->SetBannerListener(nullptr);
        ads->SetRewardedVideoListener(nullptr);
    }
}

void GameAds::Initialize()
{
    IAdNetwork* ads = Ads();
    if (!ads) {
        Log::Warning("GameState: this game has no ad network; no ads will show");
        return;
    }
    AdSdkSettings settings; // its defaults are the game's choices: no SDK log, no test ads, ...
    ads->Configure(settings);
    // The listeners are in place before Initialize, so a callback raised while the network starts
    // already finds this object.
    ads->SetBannerListener(this);
    ads->SetInterstitialListener(this);
    ads->SetRewardedVideoListener(this);
    for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo}) ads->SetAutoCache(k, true);
    const bool consent = Preferences::Get().GetInt(GameState::kConsentPreference, 0) == 1;
    Log::Info(std::string("Has consent ") + TrueFalse(consent));
    ads->Initialize(appKey, AdKind::Interstitial | AdKind::Banner | AdKind::RewardedVideo);
    state_.engine().sceneUnloaded.Add([this] { OnSceneUnload(); }, &state_);
}

void GameAds::OnSceneUnload()
{
    // The sound pool forgets its players through its own scene-unloaded callback.
    HideBannerAd();
}

// The banner is tried at every death, whatever the count. With an interval of 3, the first three
// calls raise the count to 3 and the fourth shows an interstitial and starts again from 0. If none
// is loaded then, the count stays at 3 and the next death tries again.
void GameAds::ShowAD()
{
    IAdNetwork* ads = Ads();
    if (ads && ads->IsLoaded(AdKind::Banner)) ads->Show(AdKind::Banner);
    if (deathsSinceLastAD < InterstitialInterval()) {
        deathsSinceLastAD += 1;
        return;
    }
    if (ads && ads->IsLoaded(AdKind::Interstitial)) {
        deathsSinceLastAD = 0;
        ads->Show(AdKind::Interstitial);
    }
}

void GameAds::HideBannerAd()
{
    if (IAdNetwork* ads = Ads()) ads->HideBanner();
}

// True means only that the video was started; the hint comes later, through ApplyReward. The
// countdown is not tested here, so a caller that must respect the interval checks
// rewarded_ad_countdown itself.
bool GameAds::WatchAdToEarnHint()
{
    Log::Info("Show rewarded video. Interval = " + NumberText(RewardedAdInterval()));
    IAdNetwork* ads = Ads();
    if (!ads || !ads->IsLoaded(AdKind::RewardedVideo)) return false;
    // The card has to be set before Show to belong to this video. Without a tip no card is set,
    // and the video is shown all the same.
    if (auto card = HintCard()) ads->SetNextCard(*card);
    ads->Show(AdKind::RewardedVideo, GameState::kHintPlacement);
    return true;
}

std::optional<AdCatalog::Card> GameAds::HintCard() const
{
    const HintTips& tips = HintTips::Shared();
    const std::string tip = tips.For(state_.lastDeathSegment, GameState::SceneForLevel(state_.currentLevel), state_.lastDeathX);
    if (tip.empty()) return std::nullopt;
    AdCatalog::Card card;
    card.title = tips.title;
    card.colour = GameState::kHintCardColour;
    // Translated whole, then cut into the card's lines.
    const std::string text = Tr(tip);
    // "a\nb" gives "a" and then "b": the second search finds no break, so `end` becomes the text's
    // length and `start` moves past it, ending the loop. The <= keeps an empty last line after a
    // trailing break.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        card.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return card;
}

bool GameAds::WatchAdForRestarts()
{
    // Both restart videos pay the same reward name, so this flag alone tells them apart in
    // ApplyReward. It is set on every request, which also clears what an unfinished menu video
    // left behind.
    bankRestartReward_ = false;
    return ShowRestartVideo();
}

bool GameAds::WatchAdToBankRestarts()
{
    bankRestartReward_ = true;
    return ShowRestartVideo();
}

bool GameAds::ShowRestartVideo()
{
    IAdNetwork* ads = Ads();
    if (!ads || !ads->IsLoaded(AdKind::RewardedVideo)) return false;
    ads->Show(AdKind::RewardedVideo, GameState::kRestartPlacement);
    return true;
}

// A video finished here takes the same path as the others: ApplyReward goes by the reward's name,
// not by the placement, and pays nothing for a name it does not know.
void GameAds::ShowEndOfLevelAd()
{
    IAdNetwork* ads = Ads();
    if (!ads) return;
    if (ads->IsLoaded(AdKind::RewardedVideo)) ads->Show(AdKind::RewardedVideo, GameState::kEndOfLevelPlacement);
    else if (ads->IsLoaded(AdKind::Interstitial)) ads->Show(AdKind::Interstitial, GameState::kEndOfLevelPlacement);
}

// --- the frame ------------------------------------------------------------------

void GameAds::Update()
{
    if (rewarded_ad_countdown > 0) rewarded_ad_countdown = std::max(0.f, rewarded_ad_countdown - Time::deltaTime());
    // One ad result per frame: the reward first, then the pause's start, then its end.
    if (processReward.exchange(false)) {
        deathsSinceLastAD = 0; // the finished video's reset, made here on the main thread
        ApplyReward();
        return;
    }
    // The exchange reads and clears the flag in one step, so a callback setting it at that moment
    // is not lost. An ad that opens and closes between two frames starts its pause in one Update
    // and ends it in the next.
    if (processAdShowing.exchange(false)) {
        BeginAdPause();
        return;
    }
    if (processAdStopShowing.exchange(false)) EndAdPause();
}

// Runs on the main thread, where loading a scene and raising signals belong. A name that is
// neither the hint's nor the restart's changes nothing here.
void GameAds::ApplyReward()
{
    const bool hint = rewardName == GameState::kHintReward;
    if (!hint && rewardName != GameState::kRestartReward) return;
    Log::Info("Reward: " + NumberText(rewardAmount) + " " + rewardName);
    deathsSinceLastAD = 0;
    if (!hint) {
        // The menu's video pays into the counter; the death overlay's is spent at once.
        if (bankRestartReward_) state_.BankRestarts(static_cast<int>(rewardAmount));
        bankRestartReward_ = false;
        // Raised last, with the bank flag already cleared, so a listener that asks for another
        // video at once does not have its choice overwritten. It is raised for banked restarts as
        // well.
        state_.checkpointRestartEarned.Raise();
        return;
    }
    // An amount of zero or less neither starts the countdown nor opens the solution scene.
    if (rewardAmount > 0) {
        rewarded_ad_countdown = RewardedAdInterval();
        state_.engine().LoadScene(GameState::kSolutionScene);
    }
}

void GameAds::BeginAdPause()
{
    adIsShowing = true;
    // Noted before Stop, so it is the scale from before this ad's hold.
    prevTimeScale = Time::timeScale();
    // The ad holds the clock as one owner among others (pause layer, dialog
    // box): when it lets go, a clock someone else stopped stays stopped.
    Time::Stop(this);
}

void GameAds::EndAdPause()
{
    adIsShowing = false;
    // Must name the same owner as the Stop in BeginAdPause, since the hold belongs to that
    // pointer.
    Time::Resume(this);
}

// --- callbacks: only values and flags ---------------------------------------------

void GameAds::onInterstitialLoaded(bool isPrecache)
{
    Log::Info(std::string("Interstitial loaded precache(") + TrueFalse(isPrecache) + ")");
}
void GameAds::onInterstitialFailedToLoad() { Log::Info("Interstitial failed to load"); }
// No flag is set: an ad that never appeared must not begin a pause, as no closing callback may
// follow to end it.
void GameAds::onInterstitialShowFailed() { Log::Info("Interstitial show failed"); }
void GameAds::onInterstitialShown()
{
    Log::Info("Interstitial shown");
    processAdShowing = true;
}
void GameAds::onInterstitialClosed()
{
    Log::Info("Interstitial closed");
    processAdStopShowing = true;
}
void GameAds::onInterstitialClicked() { Log::Info("Interstitial clicked"); }
void GameAds::onInterstitialExpired() { Log::Info("Interstitial expired"); }

void GameAds::onBannerLoaded([[maybe_unused]] int height, [[maybe_unused]] bool isPrecache)
{
    Log::Info("Banner loaded");
}
// The banner callbacks set no flags, because a banner leaves the clock running.
void GameAds::onBannerFailedToLoad() { Log::Info("Banner failed to load"); }
void GameAds::onBannerShown() { Log::Info("Banner shown"); }
void GameAds::onBannerShowFailed() { Log::Info("Banner show failed"); }
void GameAds::onBannerClicked() { Log::Info("Banner clicked"); }
void GameAds::onBannerExpired() { Log::Info("Banner expired"); }

void GameAds::onRewardedVideoLoaded([[maybe_unused]] bool isPrecache) { Log::Info("Video loaded"); }
void GameAds::onRewardedVideoFailedToLoad() { Log::Info("Video failed"); }
void GameAds::onRewardedVideoShowFailed() { Log::Info("Rewarded video show failed"); }
void GameAds::onRewardedVideoShown()
{
    Log::Info("Video shown");
    processAdShowing = true;
}
// When the video finishes and closes between two frames, Update pays the reward first and ends the
// pause a frame later.
void GameAds::onRewardedVideoFinished(double amount, const std::string& name)
{
    Log::Info("Rewarded ad finished");
    // The values first: the flag's store publishes them to the main thread.
    rewardName = name;
    rewardAmount = amount;
    processReward = true;
}
// `finished` is left unread, as the reward depends on onRewardedVideoFinished alone; closing early
// just ends the pause.
void GameAds::onRewardedVideoClosed([[maybe_unused]] bool finished)
{
    Log::Info("Video closed");
    processAdStopShowing = true;
}
void GameAds::onRewardedVideoExpired() { Log::Info("Video expired"); }
void GameAds::onRewardedVideoClicked() { Log::Info("Video Clicked"); }

} // namespace QV
