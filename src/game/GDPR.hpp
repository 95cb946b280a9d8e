#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

namespace QV {

// The consent screen, the first scene of the app: it starts the ad network
// and analytics, waits up to ten seconds of game clock for a startup
// interstitial, shows it when one is ready and then loads "MainMenu". While
// the scene's consent form still waits for the player's first answer, the
// form starts it (RequestAppTracking) once answered.
class GDPR final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(GDPR)
public:
    static constexpr float kStartupAdWait = 10;    // s of game clock waited at most for the interstitial
    static constexpr float kStartupAdStep = 1;     // s between two looks
    static constexpr float kAfterStartupAd = 0.5f; // s of game clock after the ad before the menu
    static constexpr const char* kStartupPlacement = "STARTUP";

    // First frame: OnRequestAppTracking, unless the consent form is still open.
    void Start() override;

    void GoToMain();
    void RequestAppTracking();
    void OnRequestAppTracking();
    void DoOnRequestAppTracking();
    // The privacy-policy button: the ad network's policy page in the browser.
    void onPLClick();
    Sequence ShowInterstialAndGoToMain();

    // "RequestAppTracking" and "onPLClick" for buttons.
    bool OnUIMessage(const std::string& name, const std::string& argument) override;

private:
    bool StartupInterstitialLoaded() const;
};

} // namespace QV
