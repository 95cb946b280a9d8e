#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "platform/core/EngineSystem.hpp"
#include "platform/services/AdCatalog.hpp"
#include "platform/services/AdFill.hpp"
#include "platform/services/IAdNetwork.hpp"
#include "platform/services/ServiceWorker.hpp"

class FrameBuffer;

// The game's own ad network: "house ads" for the game's levels and tips,
// drawn in its art style over the game. Loads take the catalogue's time (or
// the fill the command line chose) and can fail; an interstitial can be
// closed after a while, a rewarded video counts down and pays its
// placement's reward when it runs to the end, nothing when closed early; the
// banner is a strip at the bottom. Listener callbacks come from a worker
// thread. Its clock is the frames' unscaled time, so a headless run with a
// fixed fill repeats exactly.
//
// Add it after Input and before the UI system: while a full-screen ad is up
// it takes the frame's presses, so nothing below it can be clicked.
class HouseAdNetwork final : public EngineSystem, public IAdNetwork {
public:
    explicit HouseAdNetwork(AdFill fill, AdCatalog catalogue = AdCatalog::Load(AdCatalog::DefaultPath()));
    ~HouseAdNetwork() override;

    // The current engine's ad network; null when it has none.
    static HouseAdNetwork* Current();

    // What a listener is told about an ad of any kind.
    enum class AdEvent { Loaded, FailedToLoad, ShowFailed, Shown, Clicked, Expired };

    // --- IAdNetwork ------------------------------------------------------------
    void Configure(const AdSdkSettings& settings) override;
    void SetInterstitialListener(IInterstitialAdListener* listener) override;
    void SetBannerListener(IBannerAdListener* listener) override;
    void SetRewardedVideoListener(IRewardedVideoAdListener* listener) override;
    void SetAutoCache(AdKind kind, bool on) override;
    void Initialize(const std::string& appKey, int kinds) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsLoaded(AdKind kind) const override;
    bool Show(AdKind kind, const std::string& placement = "") override;
    void HideBanner() override;
    void SetNextCard(const AdCatalog::Card& card) override { gameCard_ = card; }
    bool IsShowingFullScreen() const override { return shown_.has_value(); }

    // --- the frame -------------------------------------------------------------
    // Advances the clock, finishes loads, runs the shown ad and takes its input.
    void BeginFrame() override;
    // Waits until this frame's callbacks have been delivered.
    void EndFrame() override;
    void Draw(FrameBuffer& target) const;

    // --- the shown ad, for drawing, the player's buttons and tests ------------------
    struct Shown {
        AdKind kind;
        std::string placement;
        float seconds = 0; // s on screen
        int card = 0;      // index into the catalogue's cards
        bool finished = false;
        std::optional<AdCatalog::Card> gameCard; // the game's own card, shown instead
    };
    // The card on screen: the game's own, or the catalogue's.
    const AdCatalog::Card& ShownCard() const;
    const std::optional<Shown>& shown() const { return shown_; }
    bool bannerShown() const { return bannerShown_; }
    const AdCatalog& catalogue() const { return catalogue_; }
    const AdSdkSettings& settings() const { return settings_; }
    // The close button: an interstitial only once it may be closed; a rewarded
    // video at any time, paying nothing before its end.
    void CloseShown();
    bool CanClose() const;
    // A press on the ad itself.
    void ClickShown();
    // s left of a rewarded video's countdown, or of an interstitial's wait.
    float SecondsLeft() const;
    void WaitForCallbacks() { worker_.Flush(); }

private:
    struct Slot {
        bool autoCache = false;
        bool loading = false;
        bool loaded = false;
        bool willFail = false;
        double readyAt = 0;  // s of the network's clock when the load ends
        double loadedAt = 0;
    };
    static constexpr int kKinds = 3;
    static int IndexOf(AdKind k);
    Slot& SlotOf(AdKind k) { return slots_[IndexOf(k)]; }
    const Slot& SlotOf(AdKind k) const { return slots_[IndexOf(k)]; }

    void StartLoad(AdKind kind);
    void FinishLoads();
    void ExpireOldAds();
    void RunShown(float dt);
    void TakeInput();
    void EndShown();
    // Tells the kind's listener of the event, on the worker thread.
    void Notify(AdKind kind, AdEvent event);
    template <class Fn>
    void Deliver(Fn fn);

    AdFill fill_;
    AdCatalog catalogue_;
    AdSdkSettings settings_;
    std::array<Slot, kKinds> slots_{};
    bool initialized_ = false;
    int kinds_ = 0;
    double now_ = 0; // s of unscaled frame time since the network was made
    std::optional<Shown> shown_;
    bool bannerShown_ = false;
    int nextCard_ = 0;
    std::optional<AdCatalog::Card> gameCard_; // for the next full-screen show
    std::mt19937 failDraws_;

    std::mutex listenerMutex_; // held while a callback runs, so clearing a listener waits for it
    IInterstitialAdListener* interstitialListener_ = nullptr;
    IBannerAdListener* bannerListener_ = nullptr;
    IRewardedVideoAdListener* rewardedListener_ = nullptr;
    ServiceWorker worker_; // last: it stops before the listeners go
};
