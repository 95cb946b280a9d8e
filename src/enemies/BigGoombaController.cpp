/*
 * Moves a walking enemy that halts at ledges, throws the player back on touch and can lose its
 * helmet once. Each Update computes a velocity, cancels its horizontal part at an edge and passes
 * the displacement to Controller2D, whose hits come back through OnControllerColission. Physics
 * contacts arrive separately in OnContactBegin, where a hard enough hit switches state to InShell
 * and destroys the ledge probe and helmet collider.
 */
#include "enemies/BigGoombaController.hpp"

#include <cmath>

#include "audio/SFXPlayer.hpp"
#include "import/Record.hpp"
#include "motion/Controller2D.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PolygonCollider.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void BigGoombaController::Fields(FieldVisitor& v)
{
    WalkerFields(v);
    v("collisionType", collisionType);
    v("state", state);
    v("inShellSprite", inShellSprite);
    v("stopFromFallingOverCliff", stopFromFallingOverCliff);
    v("helmetCollider", helmetCollider);
    v("inShell", inShell);
    v("bounceClip", bounceClip);
}

void BigGoombaController::Start()
{
    controller = Controller2D::ReportTo(*this, [this](const RaycastHit& hit) { OnControllerColission(hit); });
    collisionType = ::CollisionType::Enemy;
}

void BigGoombaController::Update()
{
    if (!controller) return;
    const float dt = Time::deltaTime();
    Step(dt);
    FaceWalkingDirection();
    // Only the walk is cancelled: vertical speed and direction stay, so a later ChangeDirection
    // can still send it back.
    if (AtCliffEdge()) velocity.x = 0;
    controller->Move(Displacement(dt), Vector2{}, false);
}

// The sprite looks left at a positive x scale.
void BigGoombaController::FaceWalkingDirection()
{
    Transform& t = transform();
    Vector3 s = t.localScale();
    // Negating keeps the size: direction 1 with x scale 2 gives -2. Direction 0 leaves the facing
    // alone.
    if ((direction == -1 && s.x < 0) || (direction == 1 && s.x > 0)) {
        s.x = -s.x;
        t.SetLocalScale(s);
    }
}

// The stopper is a point ahead of its front foot: with nothing under it the
// beetle waits at the edge instead of walking off, until it loses the helmet.
bool BigGoombaController::AtCliffEdge() const
{
    if (!stopFromFallingOverCliff) return false;
    const Vector2 probe = stopFromFallingOverCliff->transform().position().xy();
    return !Physics::Raycast(probe, {0, -1}, kCliffProbeDepth, LayerMask::Of({"Ground", "Platform"})).collider;
}

void BigGoombaController::ChangeDirection(bool flip, int setValue)
{
    // With flip set, setValue is ignored; otherwise it is stored unchecked.
    direction = flip ? -direction : setValue;
}

void BigGoombaController::OnControllerColission(const RaycastHit& hit)
{
    if (!hit.collider || !hit.collider->gameObject().CompareTag(Tags::Player)) return;
    SceneObject& other = hit.collider->gameObject();
    Player* player = other.GetComponent<Player>();
    if (!player) return;
    // Only d.y is used. A player 3 units right and 4 above gives (6, 8), so the velocity becomes
    // (-10, 8).
    const Vector2 d =
        (other.transform().position().xy() - transform().position().xy()).Normalized() * kKnockSpeed;
    player->velocity.x = kKnockX;
    player->velocity.y = d.y;
    SFXPlayer::Play(bounceClip, 1, kBounceInstances);
}

void BigGoombaController::OnContactBegin(const Collision& contact)
{
    if (state != BigGoombaState::Normal || !contact.collider || !helmetCollider) return;
    if (!contact.collider->gameObject().CompareTag(Tags::Wreckingball)) return;
    if (contact.otherCollider != helmetCollider.get()) return;
    // An impact of exactly kHelmetBreakSpeed leaves the helmet on.
    if (contact.relativeVelocity.Length() <= kHelmetBreakSpeed) return;
    LoseHelmet();
}

void BigGoombaController::LoseHelmet()
{
    // Any further contact now stops at the state test in OnContactBegin.
    state = BigGoombaState::InShell;
    auto* renderer = gameObject().GetComponent<SpriteRenderer>();
    if (renderer) renderer->sprite = inShellSprite;
    if (auto* box = gameObject().GetComponent<BoxCollider>(); box && renderer) {
        const Vector2 size = renderer->bounds().size();
        // The bounds carry the object's scale; the collider wants local units.
        const Vector3 scale = transform().localScale();
        const float sx = scale.x != 0 ? std::abs(scale.x) : 1.f;
        const float sy = scale.y != 0 ? std::abs(scale.y) : 1.f;
        // Bounds of 4 by 3 at scale (-2, 2) give a local box of 2 by 1: 3 / 2 - 0.5 = 1. The
        // height loss is thus in local units and grows with the scale.
        box->SetSize({size.x / sx, size.y / sy - kShellHeightLoss});
        box->SetOffset({0, kShellOffsetY});
    }
    if (controller) {
        // The rays are spaced for the collider they were made for.
        controller->OnCreate();
        // Must follow the box's resizing, or the rays would be spaced for the old size.
        controller->Start();
    }
    // Without the probe AtCliffEdge returns false, so ledges no longer stop it.
    if (stopFromFallingOverCliff) engine().Destroy(*stopFromFallingOverCliff);
    if (helmetCollider) engine().Destroy(*helmetCollider);
    SFXPlayer::Play(inShell, 1, -1);
}

bool BigGoombaController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    return r.Place(transform());
}

} // namespace QV
