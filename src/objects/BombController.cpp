#include "objects/BombController.hpp"

#include "audio/SFXPlayer.hpp"
#include "objects/Prefabs.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/RigidBody.hpp"

namespace QV {

void BombController::Fields(FieldVisitor& v)
{
    v("ttl", ttl);
    v("explode", explode);
}

void BombController::Start() { body_ = gameObject().GetComponent<RigidBody>(); }

void BombController::Update()
{
    // A lit bomb never sleeps: the player, moved through its transform, would
    // not wake a resting body, and a sleeping body reports no touch.
    if (body_) body_->WakeUp();
    ttl -= Time::deltaTime();
    if (ttl < 0) Explode();
}

void BombController::Explode()
{
    // A touch and the fuse can meet in one frame: one blast.
    if (gameObject().IsDestroying()) return;
    engine().Destroy(gameObject());
    Prefabs::Instantiate(engine(), Prefabs::kExplosion, transform().position());
    SFXPlayer::Play(explode, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
}

} // namespace QV
