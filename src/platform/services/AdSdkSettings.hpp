#pragma once

// How the game asks the ad network to behave before it starts.
struct AdSdkSettings {
    int logLevel = 0;                    // 0: the network logs nothing of its own
    bool testing = false;                // test ads instead of real ones
    bool childDirectedTreatment = false; // ads chosen for children
    bool muteVideosIfCallsMuted = true;  // videos stay silent while the device is muted
    bool smartBanners = true;            // the banner fills the screen's width
    bool bannerAnimation = false;        // no slide-in when the banner appears
    bool tabletBanners = true;           // the larger banner on large screens
};
