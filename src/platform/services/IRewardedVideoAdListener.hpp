#pragma once
#include <string>

// Told what happens to rewarded videos. Called on the ad network's worker
// thread: an implementation only stores values and sets flags.
class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener() = default;
    virtual void onRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShowFailed() = 0;
    virtual void onRewardedVideoShown() = 0;
    virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void onRewardedVideoClosed(bool finished) = 0;
    virtual void onRewardedVideoExpired() = 0;
    virtual void onRewardedVideoClicked() = 0;
};
