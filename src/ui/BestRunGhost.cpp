/*
 * Plays back a slot's best run beside the player and reports the time difference at the
 * checkpoint. Spawn loads the run and creates one object for the bookkeeping and another for the
 * drawn ghost. Update then advances the ghost and the frame count together, and LateUpdate uses
 * that count for the split.
 */
#include "ui/BestRunGhost.hpp"

#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "ui/MontageGhost.hpp"
#include "ui/SpeedrunTimer.hpp"

namespace QV {

void BestRunGhost::Fields(FieldVisitor& v)
{
    v("bestSeconds", bestSeconds);
    v("frame", frame);
    v("checkpointFrame", checkpointFrame);
    v("checkpointSplitShown", checkpointSplitShown);
}

BestRunGhost* BestRunGhost::Spawn(Engine& engine, int slot, const std::string& scene)
{
    std::optional<BestRuns::Run> run = BestRuns::Load(slot, scene);
    if (!run || run->path.FrameCount() == 0) return nullptr;
    SceneObject& obj = engine.CreateObject("BestRunGhost");
    BestRunGhost& ghost = obj.AddComponent<BestRunGhost>();
    // The run moves into the component first, so the path and looks passed to Begin belong to the
    // component and not to this function.
    ghost.run_ = std::move(run);
    ghost.bestSeconds = static_cast<float>(ghost.run_->seconds);
    ghost.checkpointFrame = ghost.run_->path.checkpointFrame;
    SceneObject& body = engine.CreateObject("Ghost", &obj);
    MontageGhost& g = body.AddComponent<MontageGhost>();
    g.Begin(ghost.run_->path, 0, ghost.run_->looks, kAlpha);
    if (auto* r = body.GetComponent<SpriteRenderer>()) r->sortingOrder = -1; // behind the player
    ghost.ghost_ = &g;
    // The frame shown at spawn counts as played, which is why the first running Update takes no
    // step.
    ghost.frame = 1;
    return &ghost;
}

void BestRunGhost::Update()
{
    // Recorded only while the clock ran, so it steps only then too.
    if (Time::deltaTime() <= 0) return;
    // The spawn frame already shows the run's first frame.
    if (spawnFrame_) {
        spawnFrame_ = false;
        return;
    }
    if (MontageGhost* g = ghost_.get(); g && !g->done) {
        g->Step();
        ++frame;
    }
}

void BestRunGhost::LateUpdate()
{
    if (Time::deltaTime() > 0) CheckpointSplit();
}

// Shows the split once. The result is positive when the player is slower: a recorded checkpoint at
// frame 600, reached now at frame 690, gives 90 / 60 = 1.5 s behind. A negative checkpointFrame
// gives no split.
void BestRunGhost::CheckpointSplit()
{
    const GameState* gs = GameState::instance;
    if (checkpointSplitShown || checkpointFrame < 0 || !gs || !gs->checkpointReached) return;
    checkpointSplitShown = true;
    // Seen after the updates, as the recorder saw it for the ghost's run.
    const double behind = static_cast<double>(frame - checkpointFrame) / kFramesPerSecond;
    if (SpeedrunTimer* timer = SpeedrunTimer::instance) timer->ShowSplit(behind);
}

} // namespace QV
