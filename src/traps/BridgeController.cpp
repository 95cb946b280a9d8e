/*
 * Takes a bridge piece from hidden or resting through shaking to dropped and removed, or bursts it
 * into debris. StartFalling sets two things going side by side, the Shake sequence and a delayed
 * DoFall. They meet in `falling`: DoFall sets it, which ends the shake and lets Update watch the
 * height. The delay is read from `shakeTime` inside StartFalling, so callers must set it before
 * the call.
 */
#include "traps/BridgeController.hpp"

#include <algorithm>

#include "audio/SFXPlayer.hpp"
#include "import/Record.hpp"
#include "objects/BrickPartController.hpp"
#include "objects/BrickPartPool.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

namespace {
constexpr float kDebrisMin = 4.5f; // units/s, up and to either side
constexpr float kDebrisMax = 6.5f;

float SmoothStep(float u) { return u * u * (3 - 2 * u); }
// Zero counts as positive, so the result is never 0 and debris cannot lose its sideways speed.
float Sign(float x) { return x >= 0 ? 1.f : -1.f; }
} // namespace

void BridgeController::Fields(FieldVisitor& v)
{
    v("invisiblock", invisiblock);
    v("shakeAndFall", shakeAndFall);
    v("sensor", sensor);
    v("sprite", sprite);
    v("shakeTime", shakeTime);
    v("falling", falling);
    v("shakeSound", shakeSound);
}

void BridgeController::Start()
{
    if (invisiblock && sprite) sprite->SetEnabled(false);
}

void BridgeController::Update()
{
    if (!falling) {
        Doze(); // DoFall rouses it
        return;
    }
    if (transform().position().y < kGoneBelowY) engine().Destroy(gameObject());
}

// A hit on `sensor` reveals the piece but returns false; with no sensor set, every hit returns
// true.
bool BridgeController::CollisionWithPlayer(Player&, Collider& collider)
{
    if (invisiblock) BecomeVisible();
    return &collider != sensor.get();
}

void BridgeController::BecomeVisible()
{
    if (sprite) sprite->SetEnabled(true);
    StartSequence("AnimateBecomeVisible", AnimateBecomeVisible());
    // Cleared so that the next touch does not start the growing look again.
    invisiblock = false;
}

Sequence BridgeController::AnimateBecomeVisible()
{
    if (!sprite) co_return;
    Transform& look = sprite->transform();
    for (float elapsed = 0; elapsed <= kGrowTime; elapsed += Time::deltaTime()) {
        const float s = SmoothStep(std::clamp(elapsed / kGrowTime, 0.f, 1.f));
        look.SetLocalScale({s, s, s});
        co_await NextFrame();
    }
    // Frames seldom land exactly on kGrowTime, so the loop may stop short of full size; this sets
    // it outright.
    look.SetLocalScale({1, 1, 1});
}

void BridgeController::StartFalling()
{
    SFXPlayer::Play(shakeSound, SFXPlayer::kFullVolume, kShakeSoundInstances);
    StartSequence("Shake", Shake());
    Invoke("DoFall", shakeTime, [this] { DoFall(); });
}

Sequence BridgeController::Shake()
{
    // The rest position is taken once, so the steps swing between the same two x values and do not
    // creep. The loop looks at `falling` only after each wait, and the piece drops from whichever
    // side it was on.
    const float x1 = transform().position().x;
    const float x2 = x1 + kShakeOffset;
    for (bool right = true; !falling; right = !right) {
        Vector3 at = transform().position();
        at.x = right ? x2 : x1;
        transform().SetPosition(at);
        co_await Wait(kShakeStep);
    }
}

void BridgeController::DoFall()
{
    // A second delayed call, from StartFalling being called twice, ends here.
    if (falling) return;
    if (auto* body = gameObject().GetComponent<RigidBody>()) body->SetBodyType(RigidBody::BodyType::Dynamic);
    falling = true;
    Rouse();
}

// With no pool or no instance to be had, nothing changes and the bridge piece stays.
void BridgeController::Break()
{
    BrickPartPool* pool = BrickPartPool::instance;
    SceneObject* piece = pool ? pool->GetInstance() : nullptr;
    if (!piece) return;
    piece->transform().SetPosition(transform().position());
    const float a = Random::Range(kDebrisMin, kDebrisMax);
    const float b = Random::Range(kDebrisMin, kDebrisMax);
    const float c = Random::Range(-1.f, 1.f);
    // `c` only picks the side, `a` and `b` give the speeds: a = 5, b = 6, c = -0.3 makes {-5, 6}.
    if (auto* debris = piece->GetComponent<BrickPartController>()) debris->velocity = {a * Sign(c), b};
    engine().Destroy(gameObject());
}

bool BridgeController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    // Stops at the first read that fails, leaving the flags after it as they were.
    return r.Place(transform()) && r.Bool(3, 1, invisiblock) && r.Bool(4, 1, shakeAndFall);
}

} // namespace QV
