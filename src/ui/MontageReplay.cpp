/*
 * Plays all stored attempts of a visit together before the level's ending goes on. PlayThen
 * decides whether there is something to play, instantiates the template and hands over the
 * continuation; Start then stops the clock, rests the camera's behaviours and builds the ghosts.
 * Update steps the ghosts, marks the deaths and holds the summary, while LateUpdate keeps the
 * camera on the winner. Finish is the way out for both a skip and a full run: it undoes the holds,
 * destroys the objects and calls the continuation.
 */
#include "ui/MontageReplay.hpp"

#include <algorithm>

#include "game/BestTimes.hpp"
#include "game/GameOptions.hpp"
#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Translations.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/UIText.hpp"
#include "ui/MontageGhost.hpp"
#include "ui/MontageSprites.hpp"
#include "ui/SpeedrunTimer.hpp"

namespace QV {
namespace {
constexpr float kFramesPerSecond = 60; // the recorder's frame rate

// Replaces the first occurrence only; a text without the key comes back unchanged.
std::string Replace(std::string text, const std::string& key, const std::string& value)
{
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}
} // namespace

void MontageReplay::Fields(FieldVisitor& v)
{
    v("title", title);
    v("summary", summary);
    v("skipHint", skipHint);
    v("frame", frame);
    v("attempts", attempts);
    v("failed", failed);
    v("deadliest", deadliest);
    v("deadliestDeaths", deadliestDeaths);
    v("winningSeconds", winningSeconds);
    v("summaryShown", summaryShown);
    v("finished", finished);
}

void MontageReplay::PlayThen(Engine& engine, std::function<void()> then)
{
    GameState* gs = GameState::instance;
    if (!gs || gs->replayingSolution || !GameOptions::current().montage) return then();
    AttemptStore& store = gs->attempts;
    // The try still being recorded has to end as Finished before Build runs, because that is how
    // Build recognises the winner.
    if (store.running()) store.EndAttempt(AttemptEnd::Finished, "", store.attempts().back().endPosition);
    if (store.attemptCount() < kMinAttempts) return then();
    SceneObject* obj = engine.Instantiate(kTemplate, {});
    MontageReplay* montage = obj ? obj->GetComponent<MontageReplay>() : nullptr;
    if (!montage) return then(); // logged by Instantiate
    // Up to this point the early returns call the continuation themselves; from here on Finish
    // does.
    montage->then_ = std::move(then);
}

std::string MontageReplay::CauseLabel(const std::string& cause)
{
    if (cause == AttemptTrajectory::kFallCause) return Tr(N_("A fall"));
    std::string label = cause;
    std::replace(label.begin(), label.end(), '_', ' ');
    // "Trap 07" reads "Trap 7".
    const size_t space = label.rfind(' ');
    // At least one character stays after the space: "Trap_00" ends as "Trap 0", and "Trap_100"
    // keeps its zeros because the first character is not one.
    if (space != std::string::npos)
        while (label.size() > space + 2 && label[space + 1] == '0') label.erase(space + 1, 1);
    return label;
}

void MontageReplay::Start()
{
    // The stop is tied to this object's pointer, so Finish and OnDestroy have to resume with the
    // same one.
    Time::Stop(this);
    HoldCamera(true);
    if (title) title->text = Tr("ALL YOUR TRIES");
    if (skipHint) skipHint->text = Tr("any key: skip");
    if (summary) summary->text.clear();
    if (GameState* gs = GameState::instance) Build(gs->attempts);
}

void MontageReplay::Build(const AttemptStore& store)
{
    attempts = store.attemptCount();
    if (const auto d = store.DeadliestCause()) {
        deadliest = d->cause;
        deadliestDeaths = d->deaths;
    }
    tries_ = &engine().CreateObject("Tries");
    // Numbers count the dropped attempts too: with 12 attempts of which 10 are kept, this starts
    // at 2 and the first ghost becomes number 3.
    int number = attempts - static_cast<int>(store.attempts().size());
    for (const AttemptTrajectory& t : store.attempts()) {
        ++number;
        const bool won = t.end == AttemptEnd::Finished;
        SceneObject& obj = engine().CreateObject("Try " + std::to_string(number), tries_.get());
        MontageGhost& ghost = obj.AddComponent<MontageGhost>();
        ghost.Begin(t, number, store.looks(), won ? 1.f : kGhostAlpha);
        ghosts_.push_back(&ghost);
        // Should several attempts be Finished, the last one stored becomes the winner.
        if (won) {
            winner_ = &ghost;
            winningSeconds = WinningSeconds(t);
        } else {
            ++failed;
        }
    }
    // The winner is drawn over the crowd.
    if (MontageGhost* w = winner_.get())
        if (auto* r = w->gameObject().GetComponent<SpriteRenderer>()) r->sortingOrder = 1;
}

float MontageReplay::WinningSeconds(const AttemptTrajectory& winner)
{
    // The timer's own time when the scene has one (it stops at the goal), else the try's frames.
    if (const SpeedrunTimer* timer = SpeedrunTimer::instance; timer && !timer->running && timer->seconds > 0)
        return static_cast<float>(timer->seconds);
    // For example, 750 frames give 12.5 s.
    return static_cast<float>(winner.FrameCount()) / kFramesPerSecond;
}

void MontageReplay::Update()
{
    if (finished) return;
    if (SkipPressed()) return Finish();
    Step();
}

void MontageReplay::Step()
{
    ++frame;
    bool allDone = true;
    for (const Ref<MontageGhost>& g : ghosts_) {
        MontageGhost* ghost = g.get();
        if (!ghost) continue;
        // Step returns true just once per ghost, since a finished one returns false from then on;
        // so a death gets one puff and one count.
        if (ghost->Step() && ghost->outcome == "died") LandDeath(*ghost);
        allDone = allDone && ghost->done;
    }
    AgePuffs();
    if (!allDone) return;
    if (!summaryShown) ShowSummary();
    // Counts updates instead of seconds, as the game clock is stopped; the frame on which the last
    // try ends is the first of them.
    if (++doneFrames_ >= kSummaryFrames) Finish();
}

void MontageReplay::LandDeath(const MontageGhost& ghost)
{
    Puff puff;
    puff.renderer = MakeSpriteObject("Puff", ghost.endPosition, MontageSprites::Puff()).GetComponent<SpriteRenderer>();
    puffs_.push_back(puff);
    Counter& c = counters_[ghost.cause];
    ++c.deaths;
    // The first death by a cause places its counter; later deaths by the same cause change the
    // number but leave the counter where it is.
    if (!c.renderer) {
        const Vector2 above{ghost.endPosition.x, ghost.endPosition.y + kCounterAbove};
        c.renderer = MakeSpriteObject("Counter " + ghost.cause, above, nullptr).GetComponent<SpriteRenderer>();
    }
    if (SpriteRenderer* r = c.renderer.get()) r->sprite.asset = MontageSprites::Counter(c.deaths);
}

SceneObject& MontageReplay::MakeSpriteObject(const std::string& name, Vector2 at,
                                             const std::shared_ptr<const Sprite>& sprite)
{
    // The parent is the tries' object, so destroying that in Finish takes these along.
    SceneObject& obj = engine().CreateObject(name, tries_.get());
    obj.transform().SetPosition({at.x, at.y, 0});
    SpriteRenderer& r = obj.AddComponent<SpriteRenderer>();
    r.sortingLayer = "Player";
    // One above the winner, which Build puts at 1.
    r.sortingOrder = 2;
    r.sprite.asset = sprite;
    return obj;
}

void MontageReplay::AgePuffs()
{
    for (Puff& p : puffs_) {
        SpriteRenderer* r = p.renderer.get();
        if (!r || p.age > kPuffFrames) continue;
        ++p.age;
        // At age 12 of 24 the puff has an opacity of 0.5, at 24 it has none; the one further step
        // to 25 gives a negative value, which the max below holds at 0.
        const float left = 1.f - static_cast<float>(p.age) / static_cast<float>(kPuffFrames);
        r->colour.a = std::max(left, 0.f);
        const Vector3 at = r->transform().position();
        r->transform().SetPosition({at.x, at.y + kPuffRise, at.z});
    }
}

void MontageReplay::ShowSummary()
{
    summaryShown = true;
    if (!summary) return;
    std::string text = Replace(Tr("Attempts: %n"), "%n", std::to_string(attempts));
    // Without a recorded death there is no deadliest cause to name, so the line is left out.
    if (deadliestDeaths > 0) {
        const std::string got = Replace(Tr("%s got you %n times"), "%s", CauseLabel(deadliest));
        text += "\n" + Replace(got, "%n", std::to_string(deadliestDeaths));
    }
    if (winner_) text += "\n" + Replace(Tr("Time: %t"), "%t", BestTimes::Format(winningSeconds));
    summary->text = text;
}

bool MontageReplay::SkipPressed() const
{
    // The frame-rate panel and the screenshot key are for looking at it, not past it.
    for (int k = static_cast<int>(Key::Left); k < static_cast<int>(Key::Count); ++k) {
        // The loop runs from Left up to but not including Count, so a key placed outside that
        // range in the enum would not skip.
        const Key key = static_cast<Key>(k);
        if (key != Key::Debug && key != Key::Screenshot && Input::GetKeyDown(key)) return true;
    }
    for (const InputEvent& e : Input::PointerEvents())
        if (e.type == InputEvent::Type::PointerDown) return true;
    return false;
}

void MontageReplay::LateUpdate()
{
    Camera* cam = Camera::main();
    MontageGhost* w = winner_.get();
    // With no winner, or once its frames have run out, the camera stays where it is.
    if (!cam || !w || w->done || finished) return;
    const Vector3 at = cam->transform().position();
    cam->transform().SetPosition({w->transform().position().x, at.y, at.z});
}

void MontageReplay::HoldCamera(bool hold)
{
    // Whatever steers the camera (it follows the hero) rests while the montage does.
    if (!hold) {
        for (const Ref<Behaviour>& b : heldCameraParts_)
            if (Behaviour* part = b.get()) part->SetEnabled(true);
        heldCameraParts_.clear();
        return;
    }
    Camera* cam = Camera::main();
    if (!cam) return;
    for (const auto& c : cam->gameObject().components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        // Parts that were already disabled are not listed, so the release does not switch on
        // something that was off before.
        if (!b || !b->enabled()) continue;
        b->SetEnabled(false);
        heldCameraParts_.push_back(b);
    }
}

void MontageReplay::Finish()
{
    if (finished) return;
    finished = true;
    Time::Resume(this);
    HoldCamera(false);
    if (tries_) engine().Destroy(*tries_);
    engine().Destroy(gameObject());
    // Moved to a local first: the call then does not depend on this object's member. A moved-from
    // std::function has an unspecified value, hence the explicit null after it.
    auto then = std::move(then_);
    then_ = nullptr;
    if (then) then();
}

// When the object goes without passing through Finish, the continuation is not called.
void MontageReplay::OnDestroy()
{
    // Gone with a scene change: the clock must not stay held.
    Time::Resume(this);
}

} // namespace QV
