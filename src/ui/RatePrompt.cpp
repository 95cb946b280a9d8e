/*
 * Decides at Start whether the menu opens its rating layer unasked, and opens it on a message
 * without those checks.
 */
#include "ui/RatePrompt.hpp"

#include "game/GameState.hpp"
#include "platform/core/SceneObject.hpp"

namespace Snarewood {

void RatePrompt::Fields(FieldVisitor& v)
{
    v("rateLayer", rateLayer);
    v("minBestScore", minBestScore);
}

void RatePrompt::Start()
{
    if (rateLayer) rateLayer->SetActive(false);
    QV::GameState* gs = QV::GameState::instance;
    // The score limit is inclusive: with 3, a best of 3 asks and 2 does not.
    if (!gs || askedThisLaunch || gs->gameData.appRated || gs->gameData.bestScore < minBestScore) return;
    if (gs->menuAfterSetback) return; // not straight after a death or the ending: a later visit asks
    // Only this path sets the flag; the message leaves it alone.
    askedThisLaunch = true;
    ShowRateLayer();
}

void RatePrompt::ShowRateLayer()
{
    if (rateLayer) rateLayer->SetActive(true);
}

bool RatePrompt::OnUIMessage(const std::string& name, const std::string&)
{
    if (name != "ShowRateLayer") return false;
    ShowRateLayer();
    return true;
}

} // namespace Snarewood
