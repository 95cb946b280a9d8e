/*
 * Answers a hard hit on the ground with a sound and, if set, particles.
 */
#include "traps/WreckingBallCollisionController.hpp"

#include "audio/SFXPlayerPool.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace QV {

void WreckingBallCollisionController::Fields(FieldVisitor& v)
{
    v("hitSound", hitSound);
    v("particles", particles);
}

void WreckingBallCollisionController::OnContactBegin(const Collision& contact)
{
    if (!contact.collider || !contact.collider->gameObject().CompareTag(Tags::Ground)) return;
    // A hit at exactly kHardHitSpeed stays silent.
    if (contact.relativeVelocity.Length() <= kHardHitSpeed) return;
    SFXPlayerPool::Play(hitSound.asset, 1, -1);
    if (!particles) return;
    particles->gameObject().SetActive(true);
    // Detached with its place in the world kept, so the dust does not swing along with the ball.
    particles->transform().SetParent(nullptr, true);
    particles->Play();
}

} // namespace QV
