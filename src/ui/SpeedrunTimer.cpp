/*
 * Adds up game time frame by frame, writes it to the HUD label and, when the run ends, hands the
 * total to the best times. Start registers the object in a static pointer, through which FinishRun
 * reaches the current scene's timer. Finish clears the running flag first, so a second call in the
 * same run does nothing. A result that beats the stored best also saves the path of the latest
 * attempt for the ghost.
 */
#include "ui/SpeedrunTimer.hpp"

#include "game/BestRuns.hpp"
#include "game/BestTimes.hpp"
#include "game/GameOptions.hpp"
#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Translations.hpp"
#include "platform/ui/UIText.hpp"
#include "ui/BestRunGhost.hpp"

namespace QV {

SpeedrunTimer::~SpeedrunTimer()
{
    // The check keeps an older timer that is destroyed late from clearing the pointer of a newer
    // one.
    if (instance == this) instance = nullptr;
}

void SpeedrunTimer::Fields(FieldVisitor& v)
{
    v("label", label);
    v("running", running);
    v("newBest", newBest);
    v("fromCheckpoint", fromCheckpoint);
    v("split", split);
}

void SpeedrunTimer::OnCreate() { fromCheckpoint = GameState::instance && GameState::instance->restartFromCheckpoint; }

void SpeedrunTimer::Start()
{
    instance = this;
    const GameOptions& o = GameOptions::current();
    // A checkpoint restart starts where the ghost's run did not: no ghost then.
    if (o.speedrunTimer && o.ghost && !fromCheckpoint) {
        const int slot = GameState::instance ? GameState::instance->currentSlotIndex() : 0;
        BestRunGhost::Spawn(engine(), slot, engine().sceneName());
    }
    Show();
}

void SpeedrunTimer::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void SpeedrunTimer::Update()
{
    if (running) seconds += Time::deltaTime();
    // Unscaled time lets the difference expire even while the game clock is held.
    if (splitLeft > 0) splitLeft -= Time::unscaledDeltaTime();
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
        text->text = BestTimes::Format(seconds) + (newBest ? " " + Tr("BEST!") : "") +
                     (splitLeft > 0 && !split.empty() ? " " + split : "");
}

void SpeedrunTimer::ShowSplit(double secondsBehind)
{
    // The sign is written here and Format gets the magnitude: -1.23 becomes "-" plus the text for
    // 1.23, and an exact tie shows "+".
    split = (secondsBehind < 0 ? "-" : "+") + BestTimes::Format(secondsBehind < 0 ? -secondsBehind : secondsBehind);
    splitLeft = kSplitSeconds;
    Show();
}

void SpeedrunTimer::KeepGhost(int slot, const std::string& level) const
{
    const GameState* gs = GameState::instance;
    if (!gs || gs->attempts.attempts().empty()) return;
    const AttemptTrajectory& last = gs->attempts.attempts().back();
    // An attempt that ended in death, or one without frames, gives the ghost no finished path to
    // follow.
    if (last.end == AttemptEnd::Died || last.FrameCount() == 0) return;
    BestRuns::Run run;
    run.seconds = seconds;
    run.looks = gs->attempts.looks();
    run.path = last;
    BestRuns::Save(slot, level, run);
}

void SpeedrunTimer::Finish()
{
    if (!running) return;
    running = false;
    const GameOptions& o = GameOptions::current();
    // The clock has already stopped by this point, so a run that cannot count still freezes its
    // shown time.
    if (!o.speedrunTimer || o.AssistsOn() || fromCheckpoint) return;
    const int slot = GameState::instance ? GameState::instance->currentSlotIndex() : 0;
    const std::string& level = engine().sceneName();
    // Read before Submit, so that the difference is measured against the earlier best and not
    // against this run.
    const std::optional<double> before = BestTimes::Best(slot, level);
    newBest = BestTimes::Submit(slot, level, seconds);
    if (before) ShowSplit(seconds - *before);
    if (newBest) KeepGhost(slot, level);
    Log::Info("speedrun: " + level + " in " + BestTimes::Format(seconds) + (newBest ? " (best)" : ""));
    Show();
}

void SpeedrunTimer::FinishRun()
{
    if (instance) instance->Finish();
}

} // namespace QV
