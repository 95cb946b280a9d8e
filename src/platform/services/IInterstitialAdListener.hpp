#pragma once

// Told what happens to full-screen interstitials. Called on the ad network's
// worker thread: an implementation only stores values and sets flags.
class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener() = default;
    virtual void onInterstitialLoaded(bool isPrecache) = 0;
    virtual void onInterstitialFailedToLoad() = 0;
    virtual void onInterstitialShowFailed() = 0;
    virtual void onInterstitialShown() = 0;
    virtual void onInterstitialClosed() = 0;
    virtual void onInterstitialClicked() = 0;
    virtual void onInterstitialExpired() = 0;
};
