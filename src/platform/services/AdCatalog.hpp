#pragma once
#include <map>
#include <string>
#include <vector>

// What the local ad network serves, read from "ads.json" in the asset folder:
// how long a load takes and how often it fails, how long the full-screen ads
// last, which reward each placement pays, and the house-ad cards it shows.
struct AdCatalog {
    struct Reward {
        std::string name;  // "hint", "restart", or empty for no reward
        double amount = 0;
    };
    struct Card {
        std::string title;
        std::vector<std::string> lines;
        std::string colour = "#3c5fe0"; // the card's accent, from the palette
        std::vector<std::string> picture; // sprite names drawn in a row on a strip of ground
    };

    float loadSeconds = 1.5f;               // s a load takes
    float failChance = 0.1f;                // 0..1: chance that a load fails
    float retrySeconds = 5;                 // s before a failed load is tried again
    float interstitialClosableAfter = 2;    // s before an interstitial can be closed
    float interstitialAutoCloseAfter = 12;  // s after which it closes by itself (0: never)
    float rewardedSeconds = 5;              // s a rewarded video runs before it pays
    int bannerHeight = 18;                  // logical pixels of the strip at the bottom
    std::map<std::string, Reward> placements; // by placement name; "" for a show without one
    std::vector<Card> cards;                // at least one after Load

    static constexpr const char* kFileName = "ads.json";
    static constexpr float kMaxSeconds = 3600;         // s: no ad waits or runs longer
    static constexpr int kMaxBannerHeight = 180;       // logical pixels: the whole screen's height
    static constexpr double kMaxRewardAmount = 1000;   // hints or restarts one ad can pay

    // The catalogue in `path`; a missing or broken file, or a bad field, is
    // logged with the file and field and leaves the defaults in place.
    static AdCatalog Load(const std::string& path);
    static std::string DefaultPath();
    // "#RRGGBB": what a card's colour must be.
    static bool IsColour(const std::string& text);

    // The reward a placement pays; an unknown placement pays what "" pays.
    Reward RewardFor(const std::string& placement) const;
};
