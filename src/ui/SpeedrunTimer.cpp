/*
 * Counts game time while `running` is set and writes it to the label each frame. The end of the
 * run reaches it through the static FinishRun, which finds the timer by `instance`; Finish then
 * stops the count and decides whether the time is submitted.
 */
#include "ui/SpeedrunTimer.hpp"

#include "game/BestTimes.hpp"
#include "game/GameOptions.hpp"
#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Translations.hpp"
#include "platform/ui/UIText.hpp"

namespace QV {

SpeedrunTimer::~SpeedrunTimer()
{
    // Checked, so that a timer going away late does not clear the entry of a newer one.
    if (instance == this) instance = nullptr;
}

void SpeedrunTimer::Fields(FieldVisitor& v)
{
    v("label", label);
    v("running", running);
    v("newBest", newBest);
    v("fromCheckpoint", fromCheckpoint);
}

void SpeedrunTimer::OnCreate() { fromCheckpoint = GameState::instance && GameState::instance->restartFromCheckpoint; }

void SpeedrunTimer::Start()
{
    instance = this;
    Show();
}

void SpeedrunTimer::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void SpeedrunTimer::Update()
{
    if (running) seconds += Time::deltaTime();
    Show();
}

void SpeedrunTimer::Show()
{
    UIText* text = label.get();
    if (!text) return;
    // Emptied, not hidden: the label may share this object, which must keep counting.
    if (!GameOptions::current().speedrunTimer)
        text->text.clear();
    else
        text->text = BestTimes::Format(seconds) + (newBest ? " " + Tr("BEST!") : "");
}

void SpeedrunTimer::Finish()
{
    // Also the guard against a second call: one run is submitted at most once.
    if (!running) return;
    running = false;
    const GameOptions& o = GameOptions::current();
    // The time has already stopped here, so a run that cannot count still shows its final time.
    if (!o.speedrunTimer || o.AssistsOn() || fromCheckpoint) return;
    const int slot = GameState::instance ? GameState::instance->currentSlotIndex() : 0;
    const std::string& level = engine().sceneName();
    // Records are kept by slot and scene name; without a game state slot 0 is used.
    newBest = BestTimes::Submit(slot, level, seconds);
    Log::Info("speedrun: " + level + " in " + BestTimes::Format(seconds) + (newBest ? " (best)" : ""));
    Show();
}

void SpeedrunTimer::FinishRun()
{
    if (instance) instance->Finish();
}

} // namespace QV
