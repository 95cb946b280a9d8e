/*
 * Takes the app from the consent screen to the main menu, with a startup ad in between when one
 * loads in time. Start and the consent form both enter through OnRequestAppTracking, which leads
 * to GoToMain and then to the sequence that waits, shows the ad and loads the scene.
 */
#include "game/GDPR.hpp"

#include "game/ConsentForm.hpp"
#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/HouseAdNetwork.hpp"
#include "game/PrivacyLinks.hpp"

namespace QV {

void GDPR::Start()
{
    // A scene without a consent form goes straight on.
    if (const ConsentForm* form = engine().FindObjectOfType<ConsentForm>(); form && form->IsWaitingForAnswer()) return;
    OnRequestAppTracking();
}

void GDPR::RequestAppTracking() { OnRequestAppTracking(); }

void GDPR::OnRequestAppTracking()
{
    Invoke("DoOnRequestAppTracking", 0, [this] { DoOnRequestAppTracking(); });
}

void GDPR::DoOnRequestAppTracking() { GoToMain(); }

void GDPR::GoToMain()
{
    if (GameState* gs = GameState::instance) {
        // Ads are initialised before the sequence starts, because it polls for a loaded
        // interstitial.
        gs->InitializeAds();
        gs->InitializeAnalytics();
    } else {
        Log::Warning("Consent screen: no GameState in the scene; going on without ads and analytics");
    }
    StartSequence("ShowInterstialAndGoToMain", ShowInterstialAndGoToMain());
}

bool GDPR::StartupInterstitialLoaded() const
{
    const HouseAdNetwork* ads = HouseAdNetwork::Current();
    return ads && ads->IsLoaded(AdKind::Interstitial);
}

Sequence GDPR::ShowInterstialAndGoToMain()
{
    float t = 0;
    // Looks once a second, so at most ten waits; an ad loaded after three ends the loop at t = 3.
    while (!StartupInterstitialLoaded() && t < kStartupAdWait) {
        co_await Wait(kStartupAdStep);
        t += kStartupAdStep;
    }
    if (StartupInterstitialLoaded()) {
        // Current() cannot be null here: the check just above requires it, with no suspension in
        // between.
        HouseAdNetwork::Current()->Show(AdKind::Interstitial, kStartupPlacement);
        // Game clock: the time the ad holds the clock stopped does not count.
        co_await Wait(kAfterStartupAd);
    }
    engine().LoadScene(GameState::kMainMenuScene);
}

void GDPR::onPLClick() { PrivacyLinks::OpenPrivacyPolicy(); }

bool GDPR::OnUIMessage(const std::string& name, [[maybe_unused]] const std::string& argument)
{
    if (name == "RequestAppTracking") RequestAppTracking();
    else if (name == "onPLClick") onPLClick();
    else return false;
    return true;
}

} // namespace QV
