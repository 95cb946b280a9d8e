#include "enemies/RocketController.hpp"

#include <cmath>

#include "audio/SFXPlayer.hpp"
#include "motion/IBrick.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace QV {

namespace {
constexpr float kFacingRight = -90; // degrees: the nose to +x
constexpr float kFacingLeft = 90;   // degrees: the nose to -x
constexpr float kFacingDown = 180;  // degrees
} // namespace

void RocketController::Fields(FieldVisitor& v)
{
    v("velocity", velocity);
    v("rocketTrail", rocketTrail);
    v("ttl", ttl);
    v("launchSound", launchSound);
    v("detonatePosition", detonatePosition);
}

void RocketController::Start() { SFXPlayer::Play(launchSound, 1, -1); }

void RocketController::Update()
{
    Transform& t = transform();
    if (velocity.y == 0) {
        Fly(std::fabs(velocity.x));
        if (velocity.x > 0) {
            t.SetLocalRotation(kFacingRight);
            // The art is drawn for the left-going rocket: mirror it going right.
            if (Vector3 s = t.localScale(); s.x > 0) t.SetLocalScale({-s.x, s.y, s.z});
        } else {
            t.SetLocalRotation(kFacingLeft);
        }
    } else {
        Fly(std::fabs(velocity.y));
        if (velocity.y < 0) t.SetLocalRotation(kFacingDown);
    }
    if (ReachedDetonatePosition()) {
        Detonate();
        return;
    }
    ttl -= Time::deltaTime();
    if (ttl < 0) engine().Destroy(gameObject());
}

// Along its own up: the rotation set in the last frame steers this one.
void RocketController::Fly(float speed)
{
    transform().Translate(Vector3(0, speed * Time::deltaTime(), 0));
    if (rocketTrail) rocketTrail->rate = speed * kTrailPerUnit;
}

bool RocketController::ReachedDetonatePosition() const
{
    if (!detonatePosition) return false;
    const float x = transform().position().x;
    const float target = detonatePosition->transform().position().x;
    return velocity.x > 0 ? x >= target : x <= target;
}

void RocketController::Detonate()
{
    // Detached first, so the rocket's removal does not take the trail along.
    if (rocketTrail) LeaveTrailBehind();
    engine().Destroy(gameObject());
}

void RocketController::LeaveTrailBehind()
{
    SceneObject& trail = rocketTrail->gameObject();
    trail.transform().SetParent(nullptr, true);
    rocketTrail->Stop();
    Ref<SceneObject> fading = &trail;
    // The rocket is gone by then: the trail's own object keeps the timer.
    rocketTrail->Invoke("FadeOut", kTrailFadeTime, [fading]() {
        if (fading) fading->engine().Destroy(*fading);
    });
}

void RocketController::OnTriggerEnter(Collider& other)
{
    if (gameObject().IsDestroying()) return;
    SceneObject& obj = other.gameObject();
    if (obj.CompareTag(Tags::Brick)) {
        if (IBrick* brick = obj.GetComponent<IBrick>()) brick->Explode();
    } else if (obj.CompareTag(Tags::Player)) {
        if (Player* player = obj.GetComponent<Player>()) player->Die();
    }
}

} // namespace QV
