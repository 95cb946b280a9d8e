/*
 * Runs a question box from import to shattering. A bump from below reaches HitFromBottom, which
 * marks the box Empty and calls ActivatePayload; that creates or reveals the contents at
 * ReleasePoint, and for repeated payloads starts a sequence on the box. The type field is the
 * state everything turns on: it picks the look in Start, the reaction to a bump, and whether a
 * landing can shatter the box.
 */
#include "objects/BoxController.hpp"

#include <algorithm>

#include "enemies/Grabby.hpp"
#include "enemies/RoundGoombaController.hpp"
#include "enemies/ShellGoombaController.hpp"
#include "import/Record.hpp"
#include "motion/Player.hpp"
#include "objects/BrickParts.hpp"
#include "objects/CollectibleArrowController.hpp"
#include "objects/PerLevelConfig.hpp"
#include "objects/Prefabs.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/ActivateAfterDelay.hpp"
#include "triggers/TriggerController.hpp"

namespace QV {

namespace {
// Boxes place what they release themselves; a freeze from the template would fight that.
void DropActivateAfterDelay(Engine& engine, SceneObject& obj)
{
    // Only the component is destroyed; the released object itself stays.
    if (auto* delay = obj.GetComponent<ActivateAfterDelay>()) engine.Destroy(*delay);
}
} // namespace

void BoxController::Fields(FieldVisitor& v)
{
    // "type" names the component in scene files, so the field goes by this key.
    v("boxType", type);
    v("payload", payload);
    v("trigger1", trigger1);
    v("trigger2", trigger2);
    v("breakable", breakable);
    v("hideInvisibox", hideInvisibox);
    v("normalSprite", normalSprite);
    v("emptySprite", emptySprite);
    v("brickedSprite", brickedSprite);
    v("exploded", exploded);
    v("payloadObject", payloadObject);
}

void BoxController::OnCreate()
{
    // An enemy placed in the scene stays out of play until PlacedOrNew moves it to the box and
    // activates it.
    if (payloadObject) payloadObject->SetActive(false);
}

void BoxController::Start()
{
    // Looked up before the renderer test, so a box with no sprite still has its collider for
    // FleeFromHead.
    boxCollider = gameObject().GetComponent<BoxCollider>();
    auto* r = gameObject().GetComponent<SpriteRenderer>();
    if (!r) return;
    // Only the drawing is switched off. The collider is left alone, so the hidden box can still be
    // bumped. A Normal box keeps the sprite it was given.
    if (type == BoxType::Invisibox && hideInvisibox) r->SetEnabled(false);
    else if (type == BoxType::Bricked) r->sprite = brickedSprite;
    else if (type == BoxType::Empty) r->sprite = emptySprite;
}

// --- the player ---------------------------------------------------------------

void BoxController::HitByPlayer(const RaycastHit& hit)
{
    // The normal points out of the face that was hit: downward means the player struck the
    // underside, upward means the player came down on top. Side hits, with a y of 0, do nothing.
    if (hit.normal.y < 0) HitFromBottom();
    else if (hit.normal.y > 0 && breakable && type == BoxType::Empty) Explode();
}

void BoxController::HitFromBottom()
{
    switch (type) {
    case BoxType::Normal:
    case BoxType::Bricked:
        // The type changes before the payload is released, so a further bump finds an Empty box
        // and releases nothing more.
        type = BoxType::Empty;
        ShowSprite(emptySprite);
        ActivatePayload();
        break;
    // The type stays CantTouch, so the box flees again at each bump.
    case BoxType::CantTouch: FleeFromHead(); break;
    case BoxType::Invisibox:
        if (auto* r = gameObject().GetComponent<SpriteRenderer>()) {
            r->sprite = emptySprite;
            r->SetEnabled(true);
            // Import leaves an Invisibox at an alpha of 0.3; without this the revealed box would
            // stay faint.
            r->colour.a = 1;
        }
        type = BoxType::Empty;
        ActivatePayload();
        break;
    case BoxType::Empty:
    case BoxType::EmptyBreakable: break;
    }
}

void BoxController::FleeFromHead()
{
    if (!playerCollider)
        if (SceneObject* p = engine().Find("Player")) playerCollider = p->GetComponent<BoxCollider>();
    if (!playerCollider || !boxCollider) return;
    // The box's underside goes just above the head, never down.
    const float targetBottom = playerCollider->bounds().max.y + kCantTouchGap;
    // With the head's top at 2.0 the underside must reach 2.1; if it is at 1.95 the box rises by
    // 0.15. Working from the underside keeps the gap right whatever the box's height or pivot.
    const float rise = targetBottom - boxCollider->bounds().min.y;
    if (rise <= 0) return;
    Vector3 at = transform().position();
    at.y += rise;
    transform().SetPosition(at);
}

void BoxController::ShowSprite(const AssetHandle<Sprite>& look)
{
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sprite = look;
}

// --- the payload ---------------------------------------------------------------

Vector3 BoxController::ReleasePoint() const
{
    const Vector3 at = transform().position();
    // Falls back to a lookup because boxCollider is unset until Start has run. With no collider at
    // all, the object's own position serves.
    const BoxCollider* box = boxCollider ? boxCollider.get() : gameObject().GetComponent<BoxCollider>();
    if (!box) return at;
    const Vector2 centre = box->bounds().center();
    return {centre.x, centre.y, at.z};
}

void BoxController::ActivatePayload()
{
    // Nothing here checks or changes the type, so a direct call releases the payload again; the
    // once-only rule is kept by HitFromBottom.
    const Vector3 p = ReleasePoint();
    const Vector3 enemyAt = p + Vector3(0, kEnemyRise, 0);
    switch (payload) {
    case BoxPayload::Coin: Prefabs::Instantiate(engine(), Prefabs::kCoin, p); break;
    case BoxPayload::RoundGoomba:
        if (SceneObject* w = MakeWalker(p))
            if (auto* walker = w->GetComponent<RoundGoombaController>()) walker->SpawnOutOfBox(gameObject());
        break;
    case BoxPayload::Goombas: StartSequence("SpawnGoombas", SpawnGoombas()); break;
    case BoxPayload::CoinMany:
        Prefabs::Instantiate(engine(), Prefabs::kCoin, p);
        StartSequence("SpawnCoins", SpawnCoins());
        break;
    case BoxPayload::Star:
    case BoxPayload::RedMushroom: break;
    case BoxPayload::BombRoundGoomba:
        if (SceneObject* w = MakeWalker(p))
            if (auto* walker = w->GetComponent<RoundGoombaController>()) walker->BombJumpOutOfBox(gameObject());
        break;
    case BoxPayload::ShellGoomba:
        if (SceneObject* s = PlacedOrNew(Prefabs::kShellGoomba, enemyAt))
            if (auto* shell = s->GetComponent<ShellGoombaController>()) shell->SpawnOutOfBox(gameObject());
        break;
    case BoxPayload::Bow:
        if (SceneObject* a = Prefabs::Instantiate(engine(), Prefabs::kCollectibleArrow, p + Vector3(0, kArrowRise, 0)))
            if (auto* arrow = a->GetComponent<CollectibleArrowController>()) {
                // The arrow leaves the box upward, and Dynamic makes it run off under gravity
                // instead of hanging where it appeared.
                arrow->velocity.y = CollectibleArrowController::kJumpOutSpeed;
                arrow->type = ArrowType::Dynamic;
            }
        break;
    case BoxPayload::Grabby:
        if (SceneObject* g = PlacedOrNew(Prefabs::kGrabby, enemyAt))
            if (auto* grabby = g->GetComponent<Grabby>()) grabby->SpawnOutOfBox(gameObject());
        break;
    }
}

SceneObject* BoxController::MakeWalker(Vector3 at)
{
    SceneObject* w = Prefabs::Instantiate(engine(), Prefabs::kRoundGoomba, at);
    // Done before the caller starts the walker's exit from the box.
    if (w) DropActivateAfterDelay(engine(), *w);
    return w;
}

SceneObject* BoxController::PlacedOrNew(const char* resourcePath, Vector3 at)
{
    if (SceneObject* placed = payloadObject.get()) {
        // Moved while still inactive, so it never shows at its place in the scene. The reference
        // is kept, so a second release would bring back this same object rather than make another.
        placed->transform().SetPosition(at);
        placed->SetActive(true);
        return placed;
    }
    SceneObject* made = Prefabs::Instantiate(engine(), resourcePath, at);
    if (made) DropActivateAfterDelay(engine(), *made);
    return made;
}

Sequence BoxController::SpawnCoins()
{
    Log::Info("exec");
    // Read once, so the whole stream comes from where the box was at the start, unlike
    // SpawnGoombas, which reads the point anew for each walker.
    const Vector3 p = ReleasePoint();
    int remaining = kExtraCoins;
    while (remaining > 0) {
        --remaining;
        if (SceneObject* coin = Prefabs::Instantiate(engine(), Prefabs::kCoin, p)) {
            // Later coins draw over earlier ones.
            const auto& kids = coin->transform().children();
            // The sprite is looked for on the coin's first child, not on the coin itself.
            if (!kids.empty())
                if (auto* r = kids.front()->gameObject().GetComponent<SpriteRenderer>())
                    r->sortingOrder = kExtraCoins - 1 - remaining;
        }
        co_await Wait(kCoinInterval);
    }
}

Sequence BoxController::SpawnGoombas()
{
    // Until the box itself is gone.
    while (true) {
        if (SceneObject* w = Prefabs::Instantiate(engine(), Prefabs::kRoundGoomba, ReleasePoint())) {
            if (auto* walker = w->GetComponent<RoundGoombaController>()) walker->SpawnOutOfBox(gameObject());
            DropActivateAfterDelay(engine(), *w);
        }
        co_await Wait(kWalkerInterval);
    }
}

// --- shattering ----------------------------------------------------------------

void BoxController::Explode()
{
    // Keeps a second landing from adding another set of debris.
    if (exploded) return;
    exploded = true;
    engine().Destroy(gameObject());
    AddBrickParts(kDebrisPieces, transform().position(), PerLevelConfig::CurrentTileset());
}

void BoxController::ArmTriggers()
{
    if (!trigger1.empty()) TriggerController::ArmZones(trigger1, gameObject());
}

bool BoxController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    int boxType = static_cast<int>(type);
    // Position and type are required; elements 4 to 6 are optional and, when left out, keep the
    // values the box already has. Values are stored as they are read, so a failure further on
    // leaves the earlier ones changed.
    if (!r.Place(transform(), {Record::kTileCentre, Record::kTileCentre}) || !r.Int(3, 1, boxType)) return false;
    // Checked before the cast, so a number such as 0 or 7 is reported and never becomes a BoxType
    // that the switch has no case for.
    if (boxType < static_cast<int>(BoxType::Normal) || boxType > static_cast<int>(BoxType::EmptyBreakable)) {
        error = "element 3: box type " + std::to_string(boxType) + " is not one of 1 to 6";
        return false;
    }
    type = static_cast<BoxType>(boxType);
    int boxPayload = static_cast<int>(payload);
    if (r.Has(4)) {
        if (!r.Int(4, 1, boxPayload)) return false;
        if (boxPayload < static_cast<int>(BoxPayload::Coin) || boxPayload > static_cast<int>(BoxPayload::Grabby)) {
            error = "element 4: box payload " + std::to_string(boxPayload) + " is not one of 0 to 9";
            return false;
        }
        payload = static_cast<BoxPayload>(boxPayload);
    }
    if (r.Has(5) && !r.Text(5, 1, trigger1)) return false;
    if (r.Has(6) && !r.Text(6, 1, trigger2)) return false;
    if (type == BoxType::Invisibox)
        if (auto* look = gameObject().GetComponent<SpriteRenderer>()) look->colour.a = kImportedInvisiboxAlpha;
    return true;
}

} // namespace QV
