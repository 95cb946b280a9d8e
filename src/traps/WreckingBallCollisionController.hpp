#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class ParticleSystem;

namespace QV {

// On the ball (tag "Wreckingball"): a hard landing on the ground thuds and
// throws up dust where it struck.
class WreckingBallCollisionController final : public Behaviour {
    SNW_COMPONENT(WreckingBallCollisionController)
public:
    AssetHandle<AudioClip> hitSound;
    Ref<ParticleSystem> particles; // a child, left behind where the ball struck

    static constexpr float kHardHitSpeed = 4; // units/s; slower landings are quiet

    void Fields(FieldVisitor& v) override;
    void OnContactBegin(const Collision& contact) override;
};

} // namespace QV
