/*
 * Hides its pianos at creation; each run starts a sequence that activates them in list order.
 */
#include "traps/EnablePianos.hpp"

#include "platform/core/SceneObject.hpp"

namespace QV {

void EnablePianos::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("pianos", pianos);
    v("dt", dt);
}

void EnablePianos::OnCreate()
{
    AmbitTriggerController::OnCreate();
    for (auto& piano : pianos)
        if (piano) piano->SetActive(false);
}

void EnablePianos::Run() { StartSequence("MakePianosFall", MakePianosFall()); }

Sequence EnablePianos::MakePianosFall()
{
    for (auto& piano : pianos) {
        if (piano) piano->SetActive(true);
        // Waits after an empty entry too, so gaps keep their time: the third entry comes about 1.4
        // s in at the default `dt`.
        co_await Wait(dt);
    }
}

} // namespace QV
