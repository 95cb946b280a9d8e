#pragma once
#include <atomic>
#include <optional>
#include <string>

#include "platform/services/AdCatalog.hpp"
#include "platform/services/IBannerAdListener.hpp"
#include "platform/services/IInterstitialAdListener.hpp"
#include "platform/services/IRewardedVideoAdListener.hpp"

class IAdNetwork;

namespace QV {

class GameState;

// The game state's ad flow: it starts the ad network, decides when an ad
// shows, is the network's listener, stops the game clock while a full-screen
// ad is up and turns a finished rewarded video into its reward. The callbacks
// arrive on the network's thread and only store the reward and set the three
// process flags; Update, on the main thread (the game state's), turns them into
// the ad pause, the rewards and their scene loads. Owned by GameState, which
// keeps the operations other objects call.
class GameAds final : public IInterstitialAdListener, public IBannerAdListener, public IRewardedVideoAdListener {
public:
    explicit GameAds(GameState& state) : state_(state) {}
    GameAds(const GameAds&) = delete;
    GameAds& operator=(const GameAds&) = delete;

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

    void Initialize();
    // The death overlay's ad step: a banner, and every few deaths an interstitial.
    void ShowAD();
    void HideBannerAd();
    // A rewarded video for a hint or a checkpoint restart; false when none is loaded.
    bool WatchAdToEarnHint();
    bool WatchAdForRestarts();
    // The main menu's video: its "restart" reward is added to `restarts` and saved.
    bool WatchAdToBankRestarts();
    // The ad when a level is finished: a rewarded video, else an interstitial.
    void ShowEndOfLevelAd();
    void OnSceneUnload();
    // Applies ad results: a reward, the start of an ad pause, or its end, one per frame.
    void Update();
    // Stops the network's callbacks reaching this object, and lets go of the clock.
    void StopListening();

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

private:
    // The ad network of the running engine; null when it has none.
    IAdNetwork* Ads() const;
    void ApplyReward();
    void BeginAdPause();
    void EndAdPause();
    bool ShowRestartVideo();
    // The hint video's card: the tip for the trap of the last death, if there is one.
    std::optional<AdCatalog::Card> HintCard() const;
    static int InterstitialInterval();
    static float RewardedAdInterval();

    GameState& state_;
    bool bankRestartReward_ = false; // the running restart video was asked for by the main menu
};

} // namespace QV
