/*
 * Runs an enemy that walks until it is stomped and is then a ball, either at rest (velocity.x is
 * 0) or rolling. Start() links it to its controller, and Update() waits for the player to come
 * near before it applies gravity, moves and checks for landing. Contacts arrive through
 * CollisionWithPlayer(), CollisionPreStep() and OnControllerCollision(), which share state,
 * velocity and a once-a-frame guard for the player. The box exits set a collider reference that
 * changes how moves and contacts are treated until FinishedSpawning() clears it.
 */
#include "enemies/ShellGoombaController.hpp"

#include <cmath>

#include "audio/SFXPlayer.hpp"
#include "import/Record.hpp"
#include "camera/FollowTarget.hpp"
#include "enemies/Grabby.hpp"
#include "motion/Controller2D.hpp"
#include "motion/IBox.hpp"
#include "motion/IBrick.hpp"
#include "motion/IShellTarget.hpp"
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

namespace {
constexpr const char* kEntitiesLayer = "Entities";
constexpr const char* kEnemiesLayer = "Enemies";

// sign(0) is +1 here, as everywhere in the game.
int Sign(float x) { return x >= 0 ? 1 : -1; }
} // namespace

void ShellGoombaController::Fields(FieldVisitor& v)
{
    // The three box references are not listed: they are set by the box exits and cleared by
    // FinishedSpawning().
    WalkerFields(v);
    v("inShellSpeed", inShellSpeed);
    v("inShellSprite", inShellSprite);
    v("collisionType", collisionType);
    v("stompedByPlayerSound", stompedByPlayerSound);
    v("hitSollidObjectSound", hitSollidObjectSound);
    v("spawnClip", spawnClip);
    v("spawnSpeed", spawnSpeed);
    v("canMove", canMove);
    v("state", state);
    v("ingnoreRestOfRaycastHitsThisFrame", ingnoreRestOfRaycastHitsThisFrame);
    v("active", active);
    v("screenWidth", screenWidth);
    v("player", player);
}

void ShellGoombaController::Start()
{
    // Set before Curl(), which recalculates the ray spacing only when there is a controller.
    controller = Controller2D::ReportTo(*this, [this](const RaycastHit& hit) { OnControllerCollision(hit); });
    // Has to come before Curl(), which zeroes it; otherwise a ball laid down at rest would count
    // as rolling.
    velocity.x = speed * static_cast<float>(direction);
    // A scene may lay it down already rolled up: a ball waiting to be kicked.
    if (state == SheelGoombaState::InShell) Curl();
    if (!player) player = engine().Find("Player");
    // A half height of 5 and an aspect of 1.6 give 16 units, so it wakes at 8 units from the
    // player. Without a main camera the field keeps its value.
    if (const Camera* cam = Camera::main()) screenWidth = 2 * cam->halfHeight * cam->aspect;
}

// --- every frame -------------------------------------------------------------

void ShellGoombaController::Update()
{
    if (!active) {
        WakeIfPlayerNear();
        return;
    }
    // Step() is not used here because it would reset velocity.x to walking speed and brake a
    // rolling ball.
    Fall(Time::deltaTime());
    Move();
    // The object may be marked for destruction by now; landing and the height check are then
    // skipped.
    if (gameObject().IsDestroying()) return;
    // Land() is true only when direction was 0, as after a jump out of a box. It sets direction
    // but not velocity.x, so the speed is given here.
    if (Land()) velocity.x = -speed;
    if (transform().position().y < kRemoveBelowY) engine().Destroy(gameObject());
    ingnoreRestOfRaycastHitsThisFrame = false;
}

void ShellGoombaController::WakeIfPlayerNear()
{
    // Half a screen: it sets off only once it is in view.
    if (player && std::fabs(transform().position().x - player->transform().position().x) <= screenWidth * 0.5f)
        active = true;
}

void ShellGoombaController::Move()
{
    if (!controller) return;
    const float dt = Time::deltaTime();
    // While it rises, velocity is left out of the move.
    if (spawnBoxCollider) controller->Move(Vector3(0, spawnSpeed * dt, 0), false);
    else if (canMove) controller->Move(Displacement(dt), false);
}

// --- the player ------------------------------------------------------------------

void ShellGoombaController::CollisionWithPlayer(Player& p, const RaycastHit& hit)
{
    if (ingnoreRestOfRaycastHitsThisFrame) return;
    // Without this guard, a second hit in the frame of the stomp would find the new ball at rest
    // and kick it.
    ingnoreRestOfRaycastHitsThisFrame = true;
    const bool stomp = hit.normal.y > 0;
    if (state == SheelGoombaState::OutOfShell) {
        if (stomp) RollUp(p);
        else p.Die();
        return;
    }
    if (stomp) {
        PlayStomp();
        // A stomp toggles the ball: a rolling one stops, a resting one is kicked.
        if (velocity.x != 0) velocity.x = 0;
        else Kick();
        p.SetVerticalVelocity(kShellStompBounce);
        p.notGroundedThisFrame = true;
        return;
    }
    // From the side, a ball at rest is kicked and a rolling one kills only when it moves toward
    // the player. With velocity.x 6, normal.x +1 means the player is ahead and dies; normal.x -1
    // means a touch from behind, and nothing happens.
    if (velocity.x == 0) {
        PlayStomp();
        Kick();
    } else if (Sign(hit.normal.x) == Sign(velocity.x)) {
        p.Die(); // rolling into the player
    }
}

void ShellGoombaController::RollUp(Player& p)
{
    Curl();
    p.SetVerticalVelocity(kStompBounce);
    p.notGroundedThisFrame = true;
    PlayStomp();
}

void ShellGoombaController::Curl()
{
    state = SheelGoombaState::InShell;
    velocity.x = 0;
    if (auto* anim = gameObject().GetComponent<Animator>()) anim->SetEnabled(false); // the legs stop for good
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sprite = inShellSprite;
    if (auto* box = gameObject().GetComponent<BoxCollider>()) {
        // Feet stay where they are: the collider shrinks toward the ground.
        box->SetSize({box->size.x, kInShellHeight});
        // The centre sits at 0.25, so the bottom edge is at 0.25 - 0.25 = 0, level with the
        // object's origin.
        box->SetOffset({box->offset.x, kInShellHeight * 0.5f});
    }
    // The rays were spaced for the old collider height, so they are worked out again after the
    // resize.
    if (controller) controller->CalculateRaySpacing();
}

void ShellGoombaController::Kick()
{
    // Away from the player.
    FlipX(true);
    // Right is the default, also with no player or an equal x. A player at x 5 and a ball at x 3
    // give s = -1, so it leaves at -6 units/s by default.
    float s = 1;
    if (player && player->transform().position().x > transform().position().x) {
        FlipX(false);
        s = -1;
    }
    velocity.x = s * inShellSpeed;
}

// --- its own rays ------------------------------------------------------------------

bool ShellGoombaController::CollisionPreStep(const RaycastHit& hit)
{
    if (!hit.collider) return true;
    SceneObject& other = hit.collider->gameObject();
    if (other.CompareTag(Tags::Enemy)) {
        // The destroying check keeps further hits on the same enemy from repeating the sound and
        // the removal.
        if (IsRolling() && !other.IsDestroying()) {
            PlayStomp();
            engine().Destroy(other);
        }
        return false;
    }
    if (other.CompareTag(Tags::Box)) {
        if (bombJumpBoxCollider && bombJumpBoxCollider.get() == hit.collider) {
            // No walk is scheduled here: direction is 0 after the jump, so Land() can start it on
            // the ground.
            Invoke("FinishedSpawning", kBombJumpTime, [this] { FinishedSpawning(); });
            return false;
        }
        if (jumpBoxCollider && jumpBoxCollider.get() == hit.collider) {
            Invoke("FinishedSpawning", kJumpFinishTime, [this] { FinishedSpawning(); });
            // Walking speed comes at 0.07 s and the box is forgotten at 0.1 s, so the box still
            // gets false while the first sideways steps are made.
            Invoke("EnableHorizontalMovement", kJumpWalkTime, [this] { EnableHorizontalMovement(); });
            return false;
        }
        return true;
    }
    if (other.CompareTag(Tags::Grabby)) {
        if (auto* grabby = other.GetComponent<Grabby>())
            if (grabby->active && IsRolling()) grabby->GrabAndThrowShellGoomba(*this);
        return false;
    }
    return true;
}

void ShellGoombaController::OnControllerCollision(const RaycastHit& hit)
{
    // Contacts made while rising out of a box neither turn it nor hurt the player.
    if (spawnBoxCollider || !hit.collider) return;
    SceneObject& other = hit.collider->gameObject();
    if (other.CompareTag(Tags::Player)) {
        // Its own rays count the player once a frame too: the first side hit on
        // a resting ball sets it rolling, and the next ray must not find a
        // rolling ball and kill.
        if (ingnoreRestOfRaycastHitsThisFrame) return;
        ingnoreRestOfRaycastHitsThisFrame = true;
        Log::Info("Enemy runs into player");
        // Read before Turn() changes velocity.x. A resting ball spares the player and goes on to
        // Turn(), which sets it rolling after a side hit.
        const bool restingShell = state == SheelGoombaState::InShell && velocity.x == 0;
        if (!restingShell)
            if (Player* p = other.GetComponent<Player>()) p->Die();
    } else if (other.CompareTag(Tags::Box) && state == SheelGoombaState::InShell) {
        if (IBox* box = other.GetComponent<IBox>()) box->HitFromBottom();
    }
    // Floors and ceilings must not turn it; only side hits go further.
    if (hit.normal.y != 0) return;
    if (state == SheelGoombaState::InShell) SmashSide(other);
    Turn(hit.normal.x);
    if (state == SheelGoombaState::InShell && OnScreen())
        SFXPlayer::Play(hitSollidObjectSound, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
}

void ShellGoombaController::SmashSide(SceneObject& other)
{
    if (other.CompareTag(Tags::Brick)) {
        if (IBrick* brick = other.GetComponent<IBrick>()) brick->Explode();
    } else if (other.CompareTag(Tags::Block)) {
        if (IShellTarget* block = other.GetComponent<IShellTarget>()) block->HitBySlidingShell();
    }
}

void ShellGoombaController::Turn(float normalX)
{
    // The normal points away from the obstacle, so its sign is the new heading: a wall on the
    // right gives a negative normal.x, and by default a ball leaves at -6 units/s, a walker at -1.
    const float v = state == SheelGoombaState::InShell ? inShellSpeed : speed;
    if (normalX < 0) {
        direction = -1;
        velocity.x = -v;
        FlipX(false);
    } else {
        direction = 1;
        velocity.x = v;
        FlipX(true);
    }
}

bool ShellGoombaController::OnScreen() const
{
    // Right of the follow camera's left edge wall: a bounce off screen is silent.
    const Camera* cam = Camera::main();
    if (!cam) return true;
    // A camera at x 10 with a wall offset of -8 puts the edge at 2. Without a follow camera or its
    // wall, the camera's centre is the edge.
    float edge = cam->transform().position().x;
    if (auto* follow = cam->gameObject().GetComponent<FollowTarget>())
        if (follow->LeftCollider) edge += follow->LeftCollider->offset.x;
    return transform().position().x >= edge;
}

// --- turned by a zone, and out of a box ----------------------------------------------

void ShellGoombaController::ChangeDirection(bool, int)
{
    // A direction of 0 stays 0, so one that has not set off yet is not started by this.
    direction = -direction;
    FlipX(direction == 1);
    velocity.x = speed * static_cast<float>(direction);
}

void ShellGoombaController::SpawnOutOfBox(SceneObject& box)
{
    velocity.y = 0;
    direction = 0;
    SetSortingLayer(kEntitiesLayer);
    spawnBoxCollider = box.GetComponent<BoxCollider>();
    SFXPlayer::Play(spawnClip, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    // Both calls come after 0.6 s, which is 0.6 units of rise at the default spawn speed.
    Invoke("FinishedSpawning", kSpawnTime, [this] { FinishedSpawning(); });
    Invoke("EnableHorizontalMovement", kSpawnTime, [this] { EnableHorizontalMovement(); });
}

void ShellGoombaController::JumpOutOfBox(SceneObject& box)
{
    direction = 0;
    // With the default gravity of -15, 6 units/s carries it about 1.2 units up in 0.4 s.
    velocity = {0, kJumpOutSpeed};
    jumpBoxCollider = box.GetComponent<BoxCollider>();
}

void ShellGoombaController::BombJumpOutOfBox(SceneObject& box)
{
    direction = 0;
    velocity = {0, kJumpOutSpeed};
    bombJumpBoxCollider = box.GetComponent<BoxCollider>();
}

void ShellGoombaController::FinishedSpawning()
{
    // All three are cleared, so this one method ends whichever exit was used; Move() rises for as
    // long as spawnBoxCollider is set.
    bombJumpBoxCollider = nullptr;
    jumpBoxCollider = nullptr;
    spawnBoxCollider = nullptr;
    SetSortingLayer(kEnemiesLayer);
}

void ShellGoombaController::EnableHorizontalMovement()
{
    // Both are set because Update() does not derive velocity.x from direction.
    direction = -1;
    velocity.x = -speed;
}

void ShellGoombaController::FlipX(bool flip)
{
    Vector3 s = transform().localScale();
    // Mirrors only when the sign is wrong, so repeated calls are harmless: a scale of 1.5 becomes
    // -1.5 for flip and then stays there.
    if ((flip && s.x > 0) || (!flip && s.x < 0)) transform().SetLocalScale({-s.x, s.y, s.z});
}

void ShellGoombaController::Kill()
{
    PlayStomp();
    engine().Destroy(gameObject());
}

void ShellGoombaController::PlayStomp()
{
    SFXPlayer::Play(stompedByPlayerSound, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
}

void ShellGoombaController::SetSortingLayer(const char* layer)
{
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sortingLayer = layer;
}

bool ShellGoombaController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    // Only the placement is read from the record, and its result is passed on.
    return r.Place(transform());
}

} // namespace QV
