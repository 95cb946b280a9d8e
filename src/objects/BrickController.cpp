/*
 * Handles how a brick breaks, falls and shakes. Every way of breaking ends in Explode, which runs
 * once per brick. A brick falls in two stages: MakeFall marks it and waits, then DoMakeFall makes
 * its body dynamic, and from then on IsDropping is true and contacts can kill or smash. Shaking is
 * a sequence that ends in Explode unless MakeFall stops it first.
 */
#include "objects/BrickController.hpp"

#include "audio/SFXPlayer.hpp"
#include "enemies/Enemy.hpp"
#include "import/Record.hpp"
#include "motion/Player.hpp"
#include "objects/BrickParts.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Tags.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

void BrickController::Fields(FieldVisitor& v)
{
    v("destroyed", destroyed);
    v("parts", parts);
    v("triggerID", triggerID);
    v("onBreakTriggerID", onBreakTriggerID);
    v("onBreakTrigger", onBreakTrigger);
    // "type" names the component in scene files, so the field goes by this key.
    v("brickType", type);
    v("fallDT", fallDT);
    v("breaksOnTouch", breaksOnTouch);
    v("tileset", tileset);
    v("tiles", tiles);
    v("shakeCount", shakeCount);
    v("isFalling", isFalling);
    v("dontBreakWhenHittingGround", dontBreakWhenHittingGround);
    v("breakOtherBricks", breakOtherBricks);
    v("startPosition", startPosition);
    v("breakSound", breakSound);
}

void BrickController::Start()
{
    body = gameObject().GetComponent<RigidBody>();
    // MakeFall puts the brick back here, so Start must have run before a fall is asked for.
    startPosition = transform().localPosition();
}

// The body's type is the test, not isFalling, which is already true during the wait before the
// drop. A brick without a body never counts as dropping.
bool BrickController::IsDropping() const { return body && !body->isKinematic(); }

// --- the player -----------------------------------------------------------------

void BrickController::HitByPlayer(const RaycastHit& hit)
{
    // Once MakeFall has been called the player can no longer break the brick from below, even
    // while it still hangs in place.
    if (!destroyed && !isFalling && hit.normal.y < 0) Explode();
}

void BrickController::CollidesWithPlayer(Collider& playerCollider)
{
    // Touching a falling brick from the side or from above does no harm; the player must be under
    // it.
    if (type != BrickType::dynamicBrick || !IsDropping() || !PlayerBelow()) return;
    if (Player* p = playerCollider.gameObject().GetComponent<Player>()) p->Die();
}

bool BrickController::PlayerBelow() const
{
    const BoxCollider* box = gameObject().GetComponent<BoxCollider>();
    const float halfWidth = box ? box->bounds().size().x / 2 : 0;
    const Vector2 at = transform().position().xy();
    const LayerMask playerLayer = LayerMask::Of({"Player"});
    // Rays go down from the left edge, the middle and the right edge, so a player under just one
    // corner is found. A brick 1 unit wide casts at -0.5, 0 and 0.5; without a collider all three
    // start at the middle.
    for (float dx : {-halfWidth, 0.f, halfWidth})
        if (Physics::Raycast(at + Vector2{dx, 0}, {0, -1}, kPlayerRayLength, playerLayer)) return true;
    return false;
}

// --- breaking -------------------------------------------------------------------

void BrickController::Explode()
{
    if (destroyed) return;
    SFXPlayer::Play(breakSound, SFXPlayer::kFullVolume, kBreakSoundInstances);
    // Set before the trigger is pulled, so if that leads back to Explode the call returns at once.
    destroyed = true;
    AddBrickParts(parts, transform().position(), tileset);
    if (onBreakTrigger) onBreakTrigger->Pull(gameObject());
    engine().Destroy(gameObject());
}

void BrickController::OnContactBegin(const Collision& contact)
{
    if (!contact.collider) return;
    SceneObject& other = contact.collider->gameObject();
    // A brick that is still kinematic, or of another type, hurts no enemy and clears no debris.
    const bool killer = type == BrickType::dynamicBrick && IsDropping();
    if (other.CompareTag(Tags::Ground) || other.CompareTag(Tags::FallingGround) || other.CompareTag(Tags::Block)) {
        // Needs neither a drop nor the dynamic type, unlike the brick and enemy cases.
        if (!dontBreakWhenHittingGround) Explode();
    } else if (other.CompareTag(Tags::BrickPart)) {
        if (killer) engine().Destroy(other);
    } else if (other.CompareTag(Tags::Enemy)) {
        // Only a hit on the upper half counts as landing on it.
        if (killer && !contact.contacts.empty() && contact.contacts.front().y > contact.collider->bounds().center().y)
            if (Enemy* enemy = other.GetComponent<Enemy>()) enemy->Kill();
    } else if (other.CompareTag(Tags::Brick)) {
        // Both bricks break, the other one first. A brick at rest ignores the contact, so
        // neighbours in a wall don't destroy each other.
        if (!IsDropping() || !breakOtherBricks) return;
        if (!destroyed)
            if (auto* brick = other.GetComponent<BrickController>()) brick->Explode();
        Explode();
    } else if (other.CompareTag(Tags::Wreckingball)) {
        Explode();
    }
}

// --- trap scripts ---------------------------------------------------------------

void BrickController::MakeFall()
{
    isFalling = true;
    // Left running, the shake would keep setting the position and then blow the brick up. It may
    // stop half a step to one side, hence the return to startPosition.
    StopSequence("Shake");
    transform().SetLocalPosition(startPosition);
    Invoke("DoMakeFall", fallDT, [this] { DoMakeFall(); });
}

void BrickController::DoMakeFall()
{
    if (body) body->SetBodyType(RigidBody::BodyType::Dynamic);
}

void BrickController::ShakeAndBreak(int shakeTime)
{
    shakeCount = shakeTime;
    StartSequence("Shake", Shake());
}

Sequence BrickController::Shake()
{
    const Vector3 at = transform().position();
    const Vector3 a = at + Vector3(kShakeOffset, 0, 0);
    const Vector3 b = at - Vector3(kShakeOffset, 0, 0);
    co_await Wait(Random::Range(0.f, kShakeMaxPause));
    // A count of 3 gives three swings right and left, then the break; 0 breaks right after the
    // pause. The test is for zero alone, so a negative count shakes on until MakeFall stops it.
    while (shakeCount != 0) {
        transform().SetPosition(a);
        co_await Wait(kShakeStep);
        transform().SetPosition(b);
        co_await Wait(kShakeStep);
        --shakeCount;
    }
    Explode();
}

bool BrickController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    int brickType = static_cast<int>(type);
    // Reading stops at the first element that fails, and those already read stay stored.
    const bool read = r.Place(transform(), {Record::kTileCentre, Record::kTileCentre}) && r.Text(3, 1, triggerID) &&
                      r.Text(4, 1, onBreakTriggerID) && r.Int(5, 1, brickType);
    if (!r.failed()) type = static_cast<BrickType>(brickType);
    if (!read || !r.Float(6, 1, fallDT) || !r.Bool(7, 1, breaksOnTouch)) return false;
    // Tileset 1 uses the first entry of tiles and any other number the second. If the list is too
    // short, the brick keeps its present sprite.
    const size_t look = tileset == 1 ? 0 : 1;
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>(); renderer && look < tiles.size())
        renderer->sprite = AssetHandle<Sprite>(tiles[look]);
    return true;
}

} // namespace QV
