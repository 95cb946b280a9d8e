/*
 * Runs a walker that sleeps until the camera is near, then picks things up and throws them. Update
 * does the walking and pins the carried object overhead, while a throw runs beside it as a timed
 * sequence. The two meet in shared state: stopMovement halts the walk, throwenObject tells
 * CarryHeld what to pin, and playerGrab keeps a player or ball grab from starting during another.
 * A grab of the player starts from either side's rays, through OnControllerCollision or
 * CollisionWithPlayer.
 */
#include "enemies/Grabby.hpp"

#include <cmath>

#include "audio/SFXPlayer.hpp"
#include "enemies/ShellGoombaController.hpp"
#include "motion/Controller2D.hpp"
#include "motion/IFlagPole.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void Grabby::Fields(FieldVisitor& v)
{
    v("speed", speed);
    v("direction", direction);
    v("collisionType", collisionType);
    v("gravity", gravity);
    v("velocity", velocity);
    v("activateDiff", activateDiff);
    v("active", active);
    v("stopMovement", stopMovement);
    v("playerGrab", playerGrab);
    v("throwSprite", throwSprite);
    v("walkSprite", walkSprite);
    v("throwOffset", throwOffset);
    v("throwVelocity", throwVelocity);
    v("throwVelocityShellGoomba", throwVelocityShellGoomba);
    v("spawnClip", spawnClip);
    v("spawnSpeed", spawnSpeed);
    v("spawning", spawning);
    v("throwenObject", throwenObject);
    v("bounced", bounced);
}

void Grabby::Start()
{
    controller = Controller2D::ReportTo(*this, [this](const RaycastHit& hit) { OnControllerCollision(hit); });
    // Half the view's width plus the margin: a half height of 5 and an aspect of 1.6 give 8 + 0.5
    // = 8.5 units. With no main camera the value from Fields stays.
    if (const Camera* cam = Camera::main()) activateDiff = cam->halfHeight * cam->aspect + kWakeMargin;
}

// --- every frame -------------------------------------------------------------

void Grabby::Update()
{
    if (!active) {
        // Measured to the camera, not the player: it wakes as it comes into view.
        const Camera* cam = Camera::main();
        if (cam && std::fabs(transform().position().x - cam->transform().position().x) <= activateDiff) active = true;
        return;
    }
    if (transform().position().y > kRemoveAboveY) {
        engine().Destroy(gameObject());
        return;
    }
    // Comes before the spawning and walking branches, so a held object follows throwOffset in
    // both.
    CarryHeld();
    if (!controller) return;
    if (spawning) {
        // Rising bypasses Walk, so no gravity gathers in velocity meanwhile. At the default 1
        // unit/s for kSpawnTime, 0.6 s, it climbs about 0.6 units.
        controller->Move(Vector3(0, spawnSpeed * Time::deltaTime(), 0), false);
        return;
    }
    Walk();
    if (transform().position().y < kRemoveBelowY) engine().Destroy(gameObject());
}

void Grabby::CarryHeld()
{
    if (throwenObject && throwOffset) throwenObject->transform().SetPosition(throwOffset->transform().position());
}

void Grabby::Walk()
{
    const float dt = Time::deltaTime();
    if (!bounced) velocity.y += gravity * dt;
    velocity.x = stopMovement ? 0 : speed * static_cast<float>(direction);
    if (controller->collisions.below) {
        // Standing cancels the gravity just added, so a later fall starts from rest. A direction
        // of 0 lasts until the first ground contact, which sends it left.
        velocity.y = 0;
        if (direction == 0) direction = -1;
    }
    controller->Move(Vector3(velocity.x * dt, velocity.y * dt, 0), false);
}

// --- collisions ----------------------------------------------------------------

bool Grabby::CollisionPreStep(const RaycastHit& hit)
{
    if (!hit.collider) return true;
    SceneObject& other = hit.collider->gameObject();
    if (other.CompareTag(Tags::Enemy)) return false;
    // Returning false lets the move pass through. A downward normal is the underside of something
    // above, which is where the held player hangs; blocking on it would make the grabber collide
    // with its own load.
    if (other.CompareTag(Tags::Player) && hit.normal.y < 0 && playerGrab) return false; // the one it holds
    return true;
}

void Grabby::OnControllerCollision(const RaycastHit& hit)
{
    if (!hit.collider) return;
    SceneObject& other = hit.collider->gameObject();
    if (other.CompareTag(Tags::Player)) {
        // Several rays of one move can meet the player, and the first has already started the
        // grab.
        if (playerGrab) return;
        if (Player* p = other.GetComponent<Player>()) Grab(*p);
    } else if (other.CompareTag(Tags::Block)) {
        // A right-facing normal is a wall on its left; anything else sends it left.
        direction = hit.normal.x > 0 ? 1 : -1;
        FlipX(direction == 1);
    }
}

void Grabby::CollisionWithPlayer(Player& player, const RaycastHit&)
{
    // The player's own move ran into it. While it rises out of a box this route does not start a
    // grab.
    if (playerGrab || spawning) return;
    Grab(player);
}

void Grabby::Grab(Player& player)
{
    // Set here and not in the sequence, which begins by waiting a frame: further hits in that
    // frame must already find playerGrab set. The sequence undoes these flags in stages,
    // dontCallMoveOnController at the throw and the other two after the recovery.
    player.dontCallMoveOnController = true;
    player.ignoreInput = true;
    playerGrab = true;
    StartSequence("GrabAndThrowPlayer", GrabAndThrowPlayer(player));
}

void Grabby::GrabAndThrowShellGoomba(ShellGoombaController& shell)
{
    // A ball that arrives during another grab is left alone; the sequence clears playerGrab when
    // it ends.
    if (playerGrab) return;
    playerGrab = true;
    StartSequence("DoGrabAndThrowShellGoomba", DoGrabAndThrowShellGoomba(shell));
}

void Grabby::GrabAndThrowFlagPole(SceneObject& flagPole)
{
    StartSequence("DoGrabAndThrowFlagPole", DoGrabAndThrowFlagPole(flagPole));
}

// --- the three throws -------------------------------------------------------------

Sequence Grabby::GrabAndThrowPlayer(Ref<Player> player)
{
    co_await NextFrame();
    if (!player) co_return;
    Log::Info("Grab and throw");
    stopMovement = true;
    playerGrab = true;
    ShowHolding(true);
    if (throwOffset) player->transform().SetPosition(throwOffset->transform().position());
    player->hitFlagPoleBlock = false;
    player->goingDownFlagPole = false;
    throwenObject = &player->gameObject();

    // Update goes on during the wait, and CarryHeld keeps the player at throwOffset. The Ref is
    // tested again afterwards, since the player may be gone by then.
    co_await Wait(kHoldTime);
    ShowHolding(false);
    FaceThrow();
    if (player) {
        // The throw speed is in place before the player's own movement is switched back on.
        player->SetHorizontalVelocity(throwVelocity.x, false);
        player->SetVerticalVelocity(throwVelocity.y);
        player->dontCallMoveOnController = false;
        player->notGroundedThisFrame = true;
    }
    // Must go together with the release, or CarryHeld would pull the player back overhead on the
    // next frame.
    throwenObject = nullptr;

    co_await Wait(kPlayerRecoverTime);
    // Input returns 1 s after the throw, so the player cannot steer out of the start of the
    // flight. The grabber becomes free at the same moment, 0.5 + 1 = 1.5 s after the lift.
    if (player) player->ignoreInput = false;
    stopMovement = false;
    playerGrab = false;
    FaceWalk();
}

Sequence Grabby::DoGrabAndThrowShellGoomba(Ref<ShellGoombaController> shell)
{
    co_await NextFrame();
    if (!shell) {
        // The caller set playerGrab before this sequence began, so giving up has to clear it or
        // later grabs would be refused.
        playerGrab = false;
        co_return;
    }
    Log::Info("Grab and throw mushrrom");
    stopMovement = true;
    playerGrab = true;
    ShowHolding(true);
    if (throwOffset) shell->transform().SetPosition(throwOffset->transform().position());
    // Stops the ball's own movement while CarryHeld places it; the throw sets its velocity first
    // and then lets it move again.
    shell->canMove = false;
    throwenObject = &shell->gameObject();

    co_await Wait(kHoldTime);
    ShowHolding(false);
    FaceThrow();
    if (shell) {
        shell->velocity = throwVelocityShellGoomba;
        shell->canMove = true;
    }
    throwenObject = nullptr;

    co_await Wait(kObjectRecoverTime);
    stopMovement = false;
    playerGrab = false;
    FaceWalk();
}

Sequence Grabby::DoGrabAndThrowFlagPole(Ref<SceneObject> flagPole)
{
    co_await NextFrame();
    if (!flagPole) co_return;
    Log::Info("Grab and throw flag pole");
    stopMovement = true;
    ShowHolding(true);
    // The pole is placed once and not stored in throwenObject, so CarryHeld does not follow it.
    // With the offset at y 3 the pole sits at 3 + 2.8 = 5.8.
    if (throwOffset) flagPole->transform().SetPosition(throwOffset->transform().position() + Vector3(0, kPoleLift, 0));

    co_await Wait(kHoldTime);
    ShowHolding(false);
    FaceThrow();
    if (flagPole) {
        if (IFlagPole* pole = flagPole->GetComponent<IFlagPole>()) pole->Throw(throwVelocity);
        // Removes just the collider component; the pole object itself flies on.
        if (auto* box = flagPole->GetComponent<BoxCollider>()) engine().Destroy(*box);
    }

    co_await Wait(kObjectRecoverTime);
    stopMovement = false;
    playerGrab = false;
    FaceWalk();
}

// --- looks ------------------------------------------------------------------------

void Grabby::ShowHolding(bool holding)
{
    // Its legs move only while it walks.
    if (auto* anim = gameObject().GetComponent<Animator>()) anim->SetEnabled(!holding);
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sprite = holding ? throwSprite : walkSprite;
}

// Mirrored, the same look as walking right, whichever way it was walking. FaceWalk restores the
// walking side after the recovery.
void Grabby::FaceThrow() { transform().SetLocalScale({-1, 1, 1}); }

// The art faces left at scale 1, hence the minus: direction 1 gives -1, direction -1 gives 1.
void Grabby::FaceWalk() { transform().SetLocalScale({static_cast<float>(-direction), 1, 1}); }

void Grabby::FlipX(bool flip)
{
    Vector3 s = transform().localScale();
    // Negates x only when its sign disagrees with flip, so repeated calls from several rays are
    // harmless and the size is kept.
    if ((flip && s.x > 0) || (!flip && s.x < 0)) transform().SetLocalScale({-s.x, s.y, s.z});
}

// --- out of a box -----------------------------------------------------------------

void Grabby::SpawnOutOfBox(SceneObject&)
{
    spawning = true;
    // Drawn on another layer for the rise; FinishedSpawning puts it back on "Enemies" when the
    // timer ends and Walk takes over.
    SetSortingLayer("Entities");
    SFXPlayer::Play(spawnClip, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    Invoke("FinishedSpawning", kSpawnTime, [this] { FinishedSpawning(); });
}

void Grabby::FinishedSpawning()
{
    spawning = false;
    SetSortingLayer("Enemies");
}

void Grabby::SetSortingLayer(const char* layer)
{
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sortingLayer = layer;
}

} // namespace QV
