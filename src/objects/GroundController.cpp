/*
 * Starts a stretch of ground falling once and for all, then moves it and its rider each frame.
 * StartFalling() hooks into the rider's jump and sets active, directly or through the delayed
 * DoFalling(); Update() idles until then. A jump clears player, which ends the carrying but not
 * the fall.
 */
#include "objects/GroundController.hpp"

#include "audio/SFXPlayer.hpp"
#include "motion/Controller2D.hpp"
#include "motion/Player.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace QV {

void GroundController::Fields(FieldVisitor& v)
{
    v("fallsWhenTouched", fallsWhenTouched);
    v("fallDT", fallDT);
    v("gravity", gravity);
    v("canBreakBySuper", canBreakBySuper);
    v("startedFalling", startedFalling);
    v("active", active);
    v("YVelocity", YVelocity);
    v("velocity", velocity);
    v("player", player);
    v("fallSound", fallSound);
}

void GroundController::StartFalling(Player* rider)
{
    // Later touches change neither the rider nor the timer.
    if (startedFalling) return;
    startedFalling = true;
    player = rider;
    SFXPlayer::Play(fallSound, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    if (rider) jumpHandle_ = rider->jumpDelegate().Add([this](Player& p) { OnPlayerJump(p); }, this);
    if (fallDT > 0) Invoke("DoFalling", fallDT, [this] { DoFalling(); });
    else active = true;
}

void GroundController::Update()
{
    if (!active) return;
    const float dt = Time::deltaTime();
    YVelocity += gravity * dt;
    // A displacement, not a speed: with gravity -10 and dt 0.02 the first moving frame gives
    // YVelocity -0.2 and a step of -0.004 units.
    velocity.y = YVelocity * dt;
    transform().Translate(velocity); // no collision test
    // The rider sinks with the ground, unless another routine moves it.
    if (player && !player->dontCallMoveOnController && player->controller())
        player->controller()->Move(velocity, {0, 0}, true);
}

void GroundController::OnPlayerJump(Player& jumper)
{
    jumper.jumpDelegate().Remove(jumpHandle_);
    player = nullptr; // from now on it falls alone
}

} // namespace QV
