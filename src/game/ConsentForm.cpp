/*
 * Asks for consent while the preference has no stored answer, then records the answer and starts
 * the consent screen's flow. OnCreate sets `waiting_`, which GDPR::Start reads to decide whether
 * to hold back.
 */
#include "game/ConsentForm.hpp"

#include "game/GDPR.hpp"
#include "game/GameState.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/storage/Preferences.hpp"

namespace QV {

void ConsentForm::Fields(FieldVisitor& v)
{
    v("form", form);
    v("gdpr", gdpr);
}

void ConsentForm::OnCreate()
{
    waiting_ = !Preferences::Get().HasKey(GameState::kConsentPreference);
    if (SceneObject* f = form.get()) f->SetActive(waiting_);
}

void ConsentForm::Answer(int result)
{
    // Clearing the flag on the first answer makes a second button press do nothing, so the flow
    // starts once.
    if (!waiting_) return;
    waiting_ = false;
    Preferences& prefs = Preferences::Get();
    prefs.SetInt(GameState::kConsentPreference, result);
    // A failed save does not stop the player; the flow goes on below.
    if (!prefs.Save()) Log::Warning("Consent: the answer could not be saved; the form comes back next start");
    if (SceneObject* f = form.get()) f->SetActive(false);
    if (GDPR* g = gdpr.get()) g->RequestAppTracking();
}

bool ConsentForm::OnUIMessage(const std::string& name, [[maybe_unused]] const std::string& argument)
{
    if (name == "Accept") Answer(kAccepted);
    else if (name == "Decline") Answer(kDeclined);
    else if (name == "PrivacyPolicy") {
        if (GDPR* g = gdpr.get()) g->onPLClick();
    } else return false;
    return true;
}

} // namespace QV
