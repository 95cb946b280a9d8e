/*
 * Drives a walking enemy through its states: asleep, walking, rising or jumping out of a box,
 * super and flattened. Update picks the behaviour, and Walk passes the step to Controller2D.
 * CollisionPreStep decides what that move passes through, OnControllerCollision handles walls and
 * the player, and CollisionWithPlayer handles the player's own rays. Timers set with Invoke end
 * the box and flattened states, so the fields that mark them, such as spawnBoxCollider and
 * flattened, must stay set until their timer fires.
 */
#include "enemies/RoundGoombaController.hpp"

#include <cmath>

#include "audio/SFXPlayer.hpp"
#include "import/Record.hpp"
#include "motion/Controller2D.hpp"
#include "motion/IBreakable.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/TriggerController.hpp"

namespace QV {

namespace {
constexpr const char* kEntitiesLayer = "Entities";
constexpr const char* kEnemiesLayer = "Enemies";

void BreakIfBreakable(SceneObject& obj)
{
    if (IBreakable* breakable = obj.GetComponent<IBreakable>()) breakable->Break();
}
} // namespace

void RoundGoombaController::Fields(FieldVisitor& v)
{
    WalkerFields(v);
    v("spawnSpeed", spawnSpeed);
    v("activateTrigger", activateTrigger);
    v("collisionType", collisionType);
    v("active", active);
    v("buddies", buddies);
    v("player", player);
    v("deathClip", deathClip);
    v("spawnClip", spawnClip);
    v("superSprite", superSprite);
    v("floatySprite", floatySprite);
    v("floaty", floaty);
    v("screenWidth", screenWidth);
    v("spawnJump", spawnJump);
    v("isSuper", isSuper);
    v("flatSprite", flatSprite);
    v("flatTime", flatTime);
    v("flattened", flattened);
}

void RoundGoombaController::Start()
{
    controller = Controller2D::ReportTo(*this, [this](const RaycastHit& hit) { OnControllerCollision(hit); });
    // The search by name is a fallback for when no player was assigned.
    if (!player) player = engine().Find("Player");
    animator_ = gameObject().GetComponent<Animator>();
    // The full view width: a half height of 5 and an aspect of 1.6 give 2 * 5 * 1.6 = 16 units.
    if (const Camera* cam = Camera::main()) screenWidth = 2 * cam->halfHeight * cam->aspect;
}

// --- every frame -------------------------------------------------------------

void RoundGoombaController::Update()
{
    if (flattened) return;
    // Speed 0 freezes the animation while it sleeps, without disabling the animator.
    if (animator_) animator_->speed = active ? 1.f : 0.f;
    if (active) Walk();
    else if (activateTrigger.empty()) WakeIfPlayerNear();
    // With a trigger id it waits for Activate().
}

void RoundGoombaController::Walk()
{
    if (!controller) return;
    const float dt = Time::deltaTime();
    Step(dt);
    // A set collider doubles as the mark of the rise. Step has still run, so velocity can change
    // meanwhile, though the move ignores it.
    if (spawnBoxCollider)
        controller->Move(Vector3(0, spawnSpeed * dt, 0), false); // straight up, whatever the velocity
    else
        controller->Move(Displacement(dt), false);

    if (transform().position().y < kRemoveBelowY) {
        engine().Destroy(gameObject());
        return;
    }
    // The sprite changes only in the air and once velocity.y is below the limit.
    if (!controller->collisions.below && floaty && velocity.y < kFloatyFallSpeed)
        if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sprite = floatySprite;
}

void RoundGoombaController::WakeIfPlayerNear()
{
    if (!player) return;
    // A whole screen width, not half: it is already walking when it comes into view.
    if (std::fabs(transform().position().x - player->transform().position().x) > screenWidth) return;
    // From the next frame Update walks and no longer measures the distance. The buddies wake
    // together with it, however far from the player they stand.
    active = true;
    for (auto& buddy : buddies)
        if (buddy)
            if (auto* a = buddy->GetComponent<IActivateable>()) a->Activate();
}

// --- collisions ----------------------------------------------------------------

bool RoundGoombaController::CollisionPreStep(const RaycastHit& hit)
{
    if (!hit.collider) return true;
    SceneObject& other = hit.collider->gameObject();
    // Tested first, so the enemy and box rules below do not apply to the super form.
    if (isSuper) {
        // Passes through everything, breaking what can break, and keeps falling.
        BreakIfBreakable(other);
        return false;
    }
    if (other.CompareTag(Tags::Enemy)) return false; // walkers pass through each other
    // Lets it through the one box it jumped from, compared by collider, while other boxes still
    // block. Touching it starts the end of the jump: the layer changes with no delay, and
    // FinishedBombing follows after kBombTime.
    if (other.CompareTag(Tags::Box) && bombJumpBoxCollider && bombJumpBoxCollider.get() == hit.collider) {
        Invoke("MoveToEnemiesSortingLayer", 0, [this] { MoveToEnemiesSortingLayer(); });
        Invoke("FinishedBombing", kBombTime, [this] { FinishedBombing(); });
        return false;
    }
    return true;
}

void RoundGoombaController::OnControllerCollision(const RaycastHit& hit)
{
    if (!hit.collider) return;
    SceneObject& other = hit.collider->gameObject();
    if (other.CompareTag(Tags::Player)) {
        Log::Info("Enemy runs into player");
        if (Player* p = other.GetComponent<Player>()) p->Die();
        return;
    }
    // Only a wall turns it; there is no ledge test, so it walks off edges.
    if (hit.normal.y != 0) return;
    // A normal of -1 is a wall on its right, so it goes left. The direction is set, not reversed,
    // so two rays on one wall do not turn it twice.
    if (hit.normal.x < 0) {
        direction = -1;
        FlipX(false);
    } else {
        direction = 1;
        FlipX(true);
    }
}

void RoundGoombaController::CollisionWithPlayer(Player& p, const RaycastHit& hit)
{
    // Several rays of one move can meet it; only the first counts.
    if (flattened || gameObject().IsDestroying()) return;
    // An upward normal means the player landed on it. Side hits, hits from below and every touch
    // of the super form fall through to Die.
    if (hit.normal.y > 0 && !isSuper) {
        // Stomped: the player came down on top.
        p.SetVerticalVelocity(kStompBounce);
        p.notGroundedThisFrame = true;
        SFXPlayer::Play(deathClip, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
        Flatten();
        return;
    }
    p.Die();
}

void RoundGoombaController::Flatten()
{
    // With no flat sprite or no time to show it, there is nothing to wait for.
    if (!flatSprite || flatTime <= 0) {
        engine().Destroy(gameObject());
        return;
    }
    // Out of play at once, so nothing meets it again; the squashed look stays a moment.
    flattened = true;
    // Clearing active alone would not hold it, since WakeIfPlayerNear could set it again; that is
    // why Update tests flattened before anything else.
    active = false;
    if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
    // The animator is stopped before the sprite is swapped, so that no animation replaces the
    // squashed look.
    if (auto* anim = gameObject().GetComponent<Animator>()) anim->SetEnabled(false);
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sprite = flatSprite;
    Invoke("Remove", flatTime, [this] { engine().Destroy(gameObject()); });
}

// Removes it at once, without the sound, bounce or squashed look of a stomp.
void RoundGoombaController::Kill() { engine().Destroy(gameObject()); }

void RoundGoombaController::ChangeDirection(bool flip, int setValue)
{
    // With flip, -1 becomes 1 and setValue is ignored. A direction of 0, as during a rise, stays 0
    // when flipped and leaves the facing alone.
    direction = flip ? -direction : setValue;
    if (direction != 0) FlipX(direction > 0);
}

void RoundGoombaController::FlipX(bool flip)
{
    Vector3 s = transform().localScale();
    // The art faces left at positive scale. Scale 1 with flip true becomes -1, and a second such
    // call changes nothing.
    if ((flip && s.x > 0) || (!flip && s.x < 0)) transform().SetLocalScale({-s.x, s.y, s.z});
}

// --- super form ------------------------------------------------------------------

void RoundGoombaController::GoSuper()
{
    // A repeated call must not resize the box and crush its surroundings again.
    if (isSuper) return;
    isSuper = true;
    if (auto* anim = gameObject().GetComponent<Animator>()) anim->SetEnabled(false);
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sprite = superSprite;
    BoxCollider* box = gameObject().GetComponent<BoxCollider>();
    // The order matters: the box takes the new sprite's size, then the ray counts change, and the
    // spacing is worked out from both.
    if (box && superSprite) box->SetSize(superSprite->WorldSize());
    if (controller) {
        controller->horizontalRayCount = kSuperHorizontalRays;
        controller->verticalRayCount = kSuperVerticalRays;
        controller->CalculateRaySpacing();
    }
    // Comes last because it reads the enlarged box. What the box now covers is dealt with here
    // rather than left to the next move.
    CrushOverlapping();
}

void RoundGoombaController::CrushOverlapping()
{
    BoxCollider* box = gameObject().GetComponent<BoxCollider>();
    if (!box) return;
    const Bounds area = box->bounds();
    for (Collider* c : Physics::OverlapArea(area.min, area.max)) {
        SceneObject& other = c->gameObject();
        // Breakable objects are broken and the player is killed; other overlaps are left alone.
        if (other.GetComponent<IBreakable>()) BreakIfBreakable(other);
        else if (other.CompareTag(Tags::Player))
            if (Player* p = other.GetComponent<Player>()) p->Die();
    }
}

// --- out of a question box ---------------------------------------------------------

float RoundGoombaController::SpawnTime(float boxHeight) const
{
    const BoxCollider* own = gameObject().GetComponent<BoxCollider>();
    const float ownHeight = own ? own->size.y : 0;
    // The distance from the box's centre to standing on top is half of each height. With both 1
    // unit high and a speed of 1, that is (0.5 + 0.5) / 1 = 1 s plus the margin. spawnSpeed must
    // be above zero.
    return (ownHeight * 0.5f + boxHeight * 0.5f) / spawnSpeed + kSpawnMargin;
}

void RoundGoombaController::SpawnOutOfBox(SceneObject& box)
{
    velocity.y = 0;
    direction = 0;
    // Makes EnableHorizontalMovement choose right when the rise ends, matching the facing set on
    // the next line.
    spawnJump = true;
    FlipX(true);
    SetSortingLayer(kEntitiesLayer);
    BoxCollider* boxCollider = box.GetComponent<BoxCollider>();
    // Switches Walk to the rise. A box without a BoxCollider leaves this null, so there is no
    // rise, but the timers still run with a box height of 0.
    spawnBoxCollider = boxCollider;
    SFXPlayer::Play(spawnClip, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    const float t = SpawnTime(boxCollider ? boxCollider->size.y : 0);
    Invoke("FinishedSpawning", t, [this] { FinishedSpawning(); });
    // Shares the delay of the timer above, so walking starts as the rise ends.
    Invoke("EnableHorizontalMovement", t, [this] { EnableHorizontalMovement(); });
}

void RoundGoombaController::FinishedSpawning()
{
    // Drops the fall speed that Step may have gathered during the rise, so it does not shoot down
    // when normal movement resumes.
    velocity.y = 0;
    spawnBoxCollider = nullptr;
    SetSortingLayer(kEnemiesLayer);
}

void RoundGoombaController::EnableHorizontalMovement() { direction = spawnJump ? 1 : -1; }

void RoundGoombaController::BombJumpOutOfBox(SceneObject& box)
{
    // Remembered so that CollisionPreStep can recognise this box and let the jump pass through it.
    bombJumpBoxCollider = box.GetComponent<BoxCollider>();
    SetSortingLayer(kEntitiesLayer);
    // Unlike the rise, the jump is carried by velocity through the normal walking move; direction
    // 0 keeps it from walking sideways until FinishedBombing.
    velocity.y = kBombJumpSpeed;
    direction = 0;
    SFXPlayer::Play(spawnClip, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
}

void RoundGoombaController::FinishedBombing()
{
    velocity.y = 0;
    // From here on the box blocks it like other boxes.
    bombJumpBoxCollider = nullptr;
    SetSortingLayer(kEnemiesLayer);
    direction = spawnJump ? 1 : -1;
}

void RoundGoombaController::MoveToEnemiesSortingLayer() { SetSortingLayer(kEnemiesLayer); }

void RoundGoombaController::SetSortingLayer(const char* layer)
{
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sortingLayer = layer;
}

// Uses the same id whose presence makes Update wait for Activate instead of the player's distance.
void RoundGoombaController::ArmTriggers() { TriggerController::ArmZones(activateTrigger, gameObject()); }

bool RoundGoombaController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    // Stops at the first failure: if the placement cannot be read, activateTrigger is not touched
    // and the result is false.
    return r.Place(transform()) && r.Text(3, 1, activateTrigger);
}

} // namespace QV
