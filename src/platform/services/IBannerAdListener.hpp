#pragma once

// Told what happens to the banner strip. Called on the ad network's worker
// thread: an implementation only stores values and sets flags.
class IBannerAdListener {
public:
    virtual ~IBannerAdListener() = default;
    virtual void onBannerLoaded(int height, bool isPrecache) = 0;
    virtual void onBannerFailedToLoad() = 0;
    virtual void onBannerShown() = 0;
    virtual void onBannerShowFailed() = 0;
    virtual void onBannerClicked() = 0;
    virtual void onBannerExpired() = 0;
};
