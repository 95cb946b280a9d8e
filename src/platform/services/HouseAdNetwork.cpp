/*
 * Runs a simulated ad network on the frame clock. Each kind has a slot that moves from loading to
 * loaded or failed, and BeginFrame drives the slots, the input and the ad on screen. Show uses up
 * a loaded full-screen ad and fills shown_, which stays set until EndShown clears it and lets the
 * next load begin. State changes at once on the calling thread, while listener calls are queued on
 * the worker and flushed in BeginFrame and EndFrame, so a listener hears of a change after it was
 * made.
 */
#include "platform/services/HouseAdNetwork.hpp"

#include <chrono>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/HouseAdPainter.hpp"
#include "platform/services/IBannerAdListener.hpp"
#include "platform/services/IInterstitialAdListener.hpp"
#include "platform/services/IRewardedVideoAdListener.hpp"

namespace {
constexpr double kExpireSeconds = 1800; // s a loaded ad stays fresh before it is swapped for a new one
constexpr bool kPrecache = false;       // every house ad is a full load, never a precached one

// Each listener names the same six events its own way.
void Tell(IInterstitialAdListener& l, HouseAdNetwork::AdEvent e)
{
    using E = HouseAdNetwork::AdEvent;
    switch (e) {
    case E::Loaded: l.onInterstitialLoaded(kPrecache); break;
    case E::FailedToLoad: l.onInterstitialFailedToLoad(); break;
    case E::ShowFailed: l.onInterstitialShowFailed(); break;
    case E::Shown: l.onInterstitialShown(); break;
    case E::Clicked: l.onInterstitialClicked(); break;
    case E::Expired: l.onInterstitialExpired(); break;
    }
}

void Tell(IBannerAdListener& l, HouseAdNetwork::AdEvent e, int height)
{
    using E = HouseAdNetwork::AdEvent;
    switch (e) {
    case E::Loaded: l.onBannerLoaded(height, kPrecache); break;
    case E::FailedToLoad: l.onBannerFailedToLoad(); break;
    case E::ShowFailed: l.onBannerShowFailed(); break;
    case E::Shown: l.onBannerShown(); break;
    case E::Clicked: l.onBannerClicked(); break;
    case E::Expired: l.onBannerExpired(); break;
    }
}

void Tell(IRewardedVideoAdListener& l, HouseAdNetwork::AdEvent e)
{
    using E = HouseAdNetwork::AdEvent;
    switch (e) {
    case E::Loaded: l.onRewardedVideoLoaded(kPrecache); break;
    case E::FailedToLoad: l.onRewardedVideoFailedToLoad(); break;
    case E::ShowFailed: l.onRewardedVideoShowFailed(); break;
    case E::Shown: l.onRewardedVideoShown(); break;
    case E::Clicked: l.onRewardedVideoClicked(); break;
    case E::Expired: l.onRewardedVideoExpired(); break;
    }
}
} // namespace

// The failure draws are seeded from the clock, so catalogue fills differ between runs; the other
// fill modes do not draw.
HouseAdNetwork::HouseAdNetwork(AdFill fill, AdCatalog catalogue)
    : fill_(fill),
      catalogue_(std::move(catalogue)),
      failDraws_(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()))
{
}

// Queued callbacks use this object's mutex and listener pointers, so they are run before the
// members are destroyed.
HouseAdNetwork::~HouseAdNetwork() { worker_.Flush(); }

HouseAdNetwork* HouseAdNetwork::Current()
{
    return Engine::HasCurrent() ? Engine::Current().GetSystem<HouseAdNetwork>() : nullptr;
}

// The flag values 1, 2 and 4 cannot index an array of three slots, so they are mapped to 0, 1 and
// 2.
int HouseAdNetwork::IndexOf(AdKind k)
{
    switch (k) {
    case AdKind::Interstitial: return 0;
    case AdKind::Banner: return 1;
    default: return 2;
    }
}

// --- setup ----------------------------------------------------------------------

void HouseAdNetwork::Configure(const AdSdkSettings& settings) { settings_ = settings; }

void HouseAdNetwork::SetInterstitialListener(IInterstitialAdListener* listener)
{
    std::lock_guard lock(listenerMutex_);
    interstitialListener_ = listener;
}

void HouseAdNetwork::SetBannerListener(IBannerAdListener* listener)
{
    std::lock_guard lock(listenerMutex_);
    bannerListener_ = listener;
}

void HouseAdNetwork::SetRewardedVideoListener(IRewardedVideoAdListener* listener)
{
    std::lock_guard lock(listenerMutex_);
    rewardedListener_ = listener;
}

void HouseAdNetwork::SetAutoCache(AdKind kind, bool on) { SlotOf(kind).autoCache = on; }

void HouseAdNetwork::Initialize(const std::string& appKey, int kinds)
{
    // Only the first call counts. A requested kind whose auto cache is switched on later is picked
    // up by FinishLoads.
    if (initialized_) return;
    initialized_ = true;
    kinds_ = kinds;
    Log::Info("House ads: started for key " + appKey + " with fill " + fill_.Describe());
    for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo})
        if (HasKind(kinds, k) && SlotOf(k).autoCache) StartLoad(k);
}

// --- loading --------------------------------------------------------------------

void HouseAdNetwork::StartLoad(AdKind kind)
{
    Slot& s = SlotOf(kind);
    // A load under way or an ad in stock is kept, so repeated calls do no harm to the slot.
    if (s.loading || s.loaded) return;
    s.loading = true;
    s.willFail = false;
    switch (fill_.mode) {
    case AdFill::Mode::Always:
        // Instant fill: ready for the very next question.
        s.readyAt = now_;
        s.loading = false;
        s.loaded = true;
        s.loadedAt = now_;
        Notify(kind, AdEvent::Loaded);
        return;
    case AdFill::Mode::Never:
        // Due at once but marked to fail, so FinishLoads reports the failure, not this call.
        s.readyAt = now_;
        s.willFail = true;
        break;
    case AdFill::Mode::Delay: s.readyAt = now_ + fill_.delay; break;
    case AdFill::Mode::Catalogue:
        s.readyAt = now_ + catalogue_.loadSeconds;
        // The outcome is drawn when the load starts and stays hidden until it ends. A chance of 0
        // never fails; 0.1 fails about one load in ten.
        s.willFail = std::uniform_real_distribution<float>(0, 1)(failDraws_) < catalogue_.failChance;
        break;
    }
}

void HouseAdNetwork::FinishLoads()
{
    for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo}) {
        Slot& s = SlotOf(k);
        // readyAt has two meanings: the end of a running load, and for an idle slot the earliest
        // time of the next one. A load that fails at 10 s with a retry time of 5 s starts again in
        // the first frame at or after 15 s. One that is due immediately also ends in this same
        // pass, as the check below follows the start.
        if (!s.loading && !s.loaded && s.autoCache && HasKind(kinds_, k) && now_ >= s.readyAt) StartLoad(k);
        if (!s.loading || now_ < s.readyAt) continue;
        s.loading = false;
        if (s.willFail) {
            // Tried again after a while, as long as the kind caches itself.
            s.readyAt = now_ + catalogue_.retrySeconds;
            Notify(k, AdEvent::FailedToLoad);
            continue;
        }
        s.loaded = true;
        s.loadedAt = now_;
        Notify(k, AdEvent::Loaded);
    }
}

// Banners are left out, so a loaded one does not expire. An expired slot is due at once, but
// FinishLoads has already run in this frame, so a kind that caches itself reloads in the next.
void HouseAdNetwork::ExpireOldAds()
{
    for (AdKind k : {AdKind::Interstitial, AdKind::RewardedVideo}) {
        Slot& s = SlotOf(k);
        if (!s.loaded || now_ - s.loadedAt < kExpireSeconds) continue;
        s.loaded = false;
        s.readyAt = now_;
        Notify(k, AdEvent::Expired);
    }
}

bool HouseAdNetwork::IsLoaded(AdKind kind) const { return initialized_ && SlotOf(kind).loaded; }

// --- showing --------------------------------------------------------------------

bool HouseAdNetwork::Show(AdKind kind, const std::string& placement)
{
    // Two full-screen ads cannot overlap, but a banner may appear under one. A refusal is both
    // returned and told to the listener.
    if (!IsLoaded(kind) || (kind != AdKind::Banner && shown_)) {
        Notify(kind, AdEvent::ShowFailed);
        return false;
    }
    // The banner's slot stays loaded, so it can be hidden and shown again without a new load.
    if (kind == AdKind::Banner) {
        bannerShown_ = true;
        Notify(kind, AdEvent::Shown);
        return true;
    }
    SlotOf(kind).loaded = false;
    shown_ = Shown{kind, placement, 0, nextCard_, false, std::move(gameCard_)};
    // A moved-from optional still counts as holding a value, so without this reset the next show
    // would take an emptied card as the game's own.
    gameCard_.reset();
    // A game card does not use up a turn. With three catalogue cards the order is 0, 1, 2, 0.
    if (!shown_->gameCard) nextCard_ = (nextCard_ + 1) % static_cast<int>(catalogue_.cards.size());
    Notify(kind, AdEvent::Shown);
    return true;
}

void HouseAdNetwork::HideBanner() { bannerShown_ = false; }

bool HouseAdNetwork::CanClose() const
{
    if (!shown_) return false;
    return shown_->kind != AdKind::Interstitial || shown_->seconds >= catalogue_.interstitialClosableAfter;
}

float HouseAdNetwork::SecondsLeft() const
{
    if (!shown_) return 0;
    const float total =
        shown_->kind == AdKind::Interstitial ? catalogue_.interstitialClosableAfter : catalogue_.rewardedSeconds;
    // An interstitial can stay up past its wait, so the result stops at 0: with a wait of 2 s, 1.5
    // is left after 0.5 s and 0 after 3 s.
    return shown_->seconds >= total ? 0.f : total - shown_->seconds;
}

void HouseAdNetwork::CloseShown()
{
    if (CanClose()) EndShown();
}

void HouseAdNetwork::ClickShown()
{
    if (shown_) Notify(shown_->kind, AdEvent::Clicked);
}

void HouseAdNetwork::EndShown()
{
    // Copied first, because the kind and the finished flag are still needed after the reset. An ad
    // must be up here, which both callers check.
    const Shown was = *shown_;
    shown_.reset();
    if (was.kind == AdKind::Interstitial) {
        Deliver([this] {
            if (interstitialListener_) interstitialListener_->onInterstitialClosed();
        });
    } else {
        const bool finished = was.finished;
        Deliver([this, finished] {
            if (rewardedListener_) rewardedListener_->onRewardedVideoClosed(finished);
        });
    }
    SlotOf(was.kind).readyAt = now_; // caching kinds load again from the next frame
    // With an instant fill the ad is ready again right here, and its loaded event is queued behind
    // the closed one.
    if (SlotOf(was.kind).autoCache) StartLoad(was.kind);
}

// With nothing on screen this gives the catalogue's first card. A game card lives inside shown_,
// so a reference to it must not be kept past the end of the ad.
const AdCatalog::Card& HouseAdNetwork::ShownCard() const
{
    if (shown_ && shown_->gameCard) return *shown_->gameCard;
    const auto& cards = catalogue_.cards;
    return cards[static_cast<size_t>(shown_ ? shown_->card : 0) % cards.size()];
}

void HouseAdNetwork::RunShown(float dt)
{
    if (!shown_) return;
    shown_->seconds += dt;
    if (shown_->kind == AdKind::RewardedVideo && !shown_->finished && shown_->seconds >= catalogue_.rewardedSeconds) {
        // Set before EndShown, which passes it on as the finished argument of the closed callback.
        // The reward is queued first, so the listener learns of it before the close.
        shown_->finished = true;
        const AdCatalog::Reward reward = catalogue_.RewardFor(shown_->placement);
        Deliver([this, reward] {
            if (rewardedListener_) rewardedListener_->onRewardedVideoFinished(reward.amount, reward.name);
        });
        // The video is over: it goes with its reward, as the player expects.
        EndShown();
        // shown_ is empty by now, so the code below must not read it.
        return;
    }
    // The automatic close goes straight to EndShown and does not ask CanClose.
    const float autoClose = catalogue_.interstitialAutoCloseAfter;
    if (shown_->kind == AdKind::Interstitial && autoClose > 0 && shown_->seconds >= autoClose) EndShown();
}

void HouseAdNetwork::TakeInput()
{
    Input* input = Input::Current();
    if (!shown_ || !input) return;
    const bool closeKey = Input::GetKeyDown(Key::Back) || Input::GetKeyDown(Key::Pause);
    bool closePress = false, adPress = false;
    for (const InputEvent& e : Input::PointerEvents()) {
        if (e.type != InputEvent::Type::PointerDown) continue;
        if (HouseAdPainter::CloseButton().Contains(e.position)) closePress = true;
        else adPress = true;
    }
    const bool confirm = Input::GetKeyDown(Key::Confirm);
    // Swallowed after the reads above, so the ad sees the presses and the systems that follow do
    // not. This happens in each frame with an ad up, even if no press has an effect.
    input->Swallow();
    // Closing wins when a frame has both kinds of press. A close press on an interstitial that
    // must still wait does nothing; it does not count as a click.
    if (closeKey || closePress) CloseShown();
    else if (adPress || confirm) ClickShown();
}

void HouseAdNetwork::BeginFrame()
{
    // The clock moves first, so loads due by now end in this frame. Input comes before RunShown,
    // so a close press in the very frame that would complete a video ends it without a reward.
    const float dt = Time::unscaledDeltaTime();
    now_ += dt;
    FinishLoads();
    ExpireOldAds();
    TakeInput();
    RunShown(dt);
    worker_.Flush();
}

// Covers what was queued after BeginFrame, such as the events of a Show call made during the
// frame.
void HouseAdNetwork::EndFrame() { worker_.Flush(); }

void HouseAdNetwork::Draw(FrameBuffer& target) const { HouseAdPainter::Draw(target, *this); }

// --- callbacks ------------------------------------------------------------------

template <class Fn>
void HouseAdNetwork::Deliver(Fn fn)
{
    // The listener pointer is read when the task runs, under the lock, so a listener cleared in
    // the meantime is not called. The mutex is not recursive, so a callback must not set or clear
    // a listener itself.
    worker_.Post([this, fn] {
        std::lock_guard lock(listenerMutex_);
        fn();
    });
}

void HouseAdNetwork::Notify(AdKind kind, AdEvent event)
{
    // Only the banner's loaded event passes the height on.
    const int height = catalogue_.bannerHeight;
    Deliver([this, kind, event, height] {
        switch (kind) {
        case AdKind::Interstitial:
            if (interstitialListener_) Tell(*interstitialListener_, event);
            break;
        case AdKind::Banner:
            if (bannerListener_) Tell(*bannerListener_, event, height);
            break;
        case AdKind::RewardedVideo:
            if (rewardedListener_) Tell(*rewardedListener_, event);
            break;
        }
    });
}
