/*
 * Carries the player through pipes with sequences that run over many frames. TryStart picks one
 * from the input and the zone flags, and each then goes through Begin, Centre and Slide before its
 * own exit: next level, area switch, release or take-off. Begin has to come first, because it
 * stores the pipe the later steps read and stops the player's own movement. Centre and Slide share
 * the timer and speed members, so they must run one after the other.
 */
#include "motion/PlayerPipeTravel.hpp"

#include <cmath>

#include "camera/FollowTarget.hpp"
#include "game/GameState.hpp"
#include "motion/IAreaSwitcher.hpp"
#include "motion/Controller2D.hpp"
#include "motion/PipeController.hpp"
#include "motion/Player.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "ui/MontageReplay.hpp"

namespace QV {

namespace {
constexpr const char* kTrailLayer = "Ground";
} // namespace

// Down is needed only for the first branch. A horizontal pipe starts without it, and when both
// zone flags are set, descent wins over going up.
void PlayerPipeTravel::TryStart()
{
    Player& p = player_;
    PipeController* inZone = p.pipe ? p.pipe->GetComponent<PipeController>() : nullptr;
    if (p.InputState(InputDirection::DOWN) && p.canGoDownPipe) {
        if (inZone) StartDescent(*inZone);
    } else if (p.canGoUpPipe || (p.canGoDownPipe && inZone && !inZone->verticalPipe)) {
        if (p.canGoDownPipe) {
            if (inZone) StartDescent(*inZone);
        } else {
            p.StartSequence("GoUpPipe", GoUpPipe());
        }
    }
}

void PlayerPipeTravel::StartDescent(PipeController& pipe)
{
    if (pipe.verticalPipe)
        player_.StartSequence("GoDownPipe", GoDownPipe());
    else if (player_.controller() && player_.controller()->collisions.below)
        player_.StartSequence("GoDownHorizontalPipe", GoDownHorizontalPipe()); // only walking in
}

// Null means either no stored pipe or an object without a PipeController; callers treat both
// alike.
PipeController* PlayerPipeTravel::Pipe() const
{
    return takeOffPipe ? takeOffPipe->GetComponent<PipeController>() : nullptr;
}

bool PlayerPipeTravel::Begin(bool behindThePipe)
{
    // The sequence keeps its own pipe: leaving the zone clears the player's.
    takeOffPipe = player_.pipe;
    // Checked before any control flag changes, so a sequence that gives up here leaves the player
    // playable.
    if (!Pipe()) return false;
    player_.ignoreInput = true;
    player_.dontCallMoveOnController = true;
    // Nothing moves the player but the sequence, so the speed it came in with is dropped.
    player_.velocity = {};
    if (behindThePipe && player_.spriteRenderer()) player_.spriteRenderer()->sortingLayer = kInsidePipeLayer;
    return true;
}

Sequence PlayerPipeTravel::Centre(Axis axis)
{
    if (!takeOffPipe) co_return;
    Transform& t = player_.transform();
    auto along = [axis](Vector3 v) { return axis == Axis::X ? v.x : v.y; };
    const float offset = along(t.position()) - along(takeOffPipe->transform().position());
    dt = kCentringTime;
    // Speed is distance over a fixed time, so every offset takes equally long. An offset of 0.5
    // gives direction -1 and a total step of about 0.5; whole frames are used, so the end may
    // overrun the centre by less than one frame's step.
    direction = -Mathf::Sign(offset);
    velocity = std::fabs(offset) / kCentringTime;
    while (dt > 0) {
        dt -= Time::deltaTime();
        const float step = velocity * Time::deltaTime() * direction;
        t.Translate(axis == Axis::X ? Vector3(step, 0) : Vector3(0, step));
        co_await NextFrame();
    }
}

Sequence PlayerPipeTravel::Slide(Vector2 towards)
{
    Transform& t = player_.transform();
    velocity = kSlideSpeed;
    dt = kSlideTime;
    // Moves at least once, and covers roughly kSlideSpeed times kSlideTime units.
    do {
        dt -= Time::deltaTime();
        t.Translate(Vector3(towards * (velocity * Time::deltaTime())));
        co_await NextFrame();
    } while (dt > 0);
}

Sequence PlayerPipeTravel::GoDownPipe()
{
    // Read from the player's zone because Begin has not stored the pipe yet, and its argument
    // depends on this one: in a hollow pipe the player keeps its sorting layer.
    PipeController* entered = player_.pipe ? player_.pipe->GetComponent<PipeController>() : nullptr;
    if (!entered || !Begin(!entered->hollow)) co_return;
    co_await Centre(Axis::X);
    co_await Slide({0, -1});
    // Looked up again because many frames have passed since Begin. The exits below are in order of
    // priority, so a pipe to the next level ignores its area switcher.
    PipeController* pipe = Pipe();
    if (!pipe) co_return;
    IAreaSwitcher* switcher = pipe->areaSwitcher ? pipe->areaSwitcher->GetComponent<IAreaSwitcher>() : nullptr;
    if (pipe->goesToNextLevel) {
        RunNextLevel();
    } else if (switcher) {
        switcher->SwitchArea();
    } else if (pipe->hollow) {
        // Out the bottom under the player's own control, falling from rest.
        player_.ignoreInput = false;
        // Both flags must be cleared together: one returns the input, the other the controller's
        // movement. The other exits are called with both still set.
        player_.dontCallMoveOnController = false;
        player_.velocity = {};
    } else {
        TakeOff(*pipe);
    }
}

// Aligns on height and slides right. Unlike the vertical descent it has no area switch or hollow
// exit.
Sequence PlayerPipeTravel::GoDownHorizontalPipe()
{
    if (!Begin(true)) co_return;
    co_await Centre(Axis::Y);
    co_await Slide({1, 0});
    PipeController* pipe = Pipe();
    if (!pipe) co_return;
    if (pipe->goesToNextLevel)
        RunNextLevel();
    else
        TakeOff(*pipe);
}

// Needs no pipe lookup at the end, since going up leads only to the next level.
Sequence PlayerPipeTravel::GoUpPipe()
{
    if (!Begin(true)) co_return;
    co_await Centre(Axis::X);
    co_await Slide({0, 1});
    RunNextLevel();
}

void PlayerPipeTravel::TakeOff(PipeController& pipe)
{
    // The player rides the pipe; the camera stays while it leaves the screen.
    player_.transform().SetParent(&pipe.RidingPoint().transform(), true);
    if (pipe.rocketTrail) {
        pipe.rocketTrail->Play();
        pipe.rocketTrail->sortingLayer = kTrailLayer;
    }
    // By now the player is attached to the riding point, so it leaves together with the pipe.
    pipe.TakeOff();
    if (FollowTarget* camera = FollowTarget::OfMainCamera()) camera->target = nullptr;
}

void PlayerPipeTravel::RunNextLevel()
{
    MontageReplay::PlayThen(player_.engine(), [] {
        // The game state is fetched when the montage calls back, not before, and a missing one is
        // skipped. The callback captures nothing, so it does not depend on this object still
        // existing.
        if (GameState* state = GameState::instance) state->RunNextLevel(true);
    });
}

} // namespace QV
