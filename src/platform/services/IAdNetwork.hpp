#pragma once
#include <string>

#include "platform/services/AdCatalog.hpp"
#include "platform/services/AdKind.hpp"
#include "platform/services/AdSdkSettings.hpp"

class IBannerAdListener;
class IInterstitialAdListener;
class IRewardedVideoAdListener;

// What the game asks of an ad network. Every call is made on the main thread;
// the listeners hear back on the network's own thread.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    virtual void Configure(const AdSdkSettings& settings) = 0;
    // A listener stays registered until replaced or cleared; clearing waits for
    // a callback that is being delivered to it.
    virtual void SetInterstitialListener(IInterstitialAdListener* listener) = 0;
    virtual void SetBannerListener(IBannerAdListener* listener) = 0;
    virtual void SetRewardedVideoListener(IRewardedVideoAdListener* listener) = 0;
    // Automatic caching: a kind loads again by itself after it was shown or failed.
    virtual void SetAutoCache(AdKind kind, bool on) = 0;
    // Starts the network for a set of kinds (AdKind flags); they begin to load.
    virtual void Initialize(const std::string& appKey, int kinds) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoaded(AdKind kind) const = 0;
    // Shows an ad of a kind (the banner at the bottom of the screen); false,
    // with a show-failed callback, when none is loaded.
    virtual bool Show(AdKind kind, const std::string& placement = "") = 0;
    virtual void HideBanner() = 0;
    // The next full-screen ad shows this card instead of one of the network's
    // own (the game's word for the moment, such as the hint's tip).
    virtual void SetNextCard(const AdCatalog::Card& card) = 0;
    // A full-screen ad is on screen.
    virtual bool IsShowingFullScreen() const = 0;
};
