#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

class ParticleSystem;

namespace QV {

// The rocket a trap launches (tag "Rocket"). Its nose is its local up: it
// turns itself to fly along the one non-zero component of `velocity` and
// flies through everything, killing the player and smashing every brick its
// trigger collider touches. It is gone at the x of `detonatePosition` or
// when its time to live runs out.
class RocketController final : public Behaviour {
    SNW_COMPONENT(RocketController)
public:
    Vector2 velocity;              // units/s; only one component is non-zero
    Ref<ParticleSystem> rocketTrail; // a child; left to fade when the rocket goes
    float ttl = 15;                // s of life
    AssetHandle<AudioClip> launchSound;
    Ref<SceneObject> detonatePosition; // the rocket is removed on reaching its x

    static constexpr float kTrailPerUnit = 6;   // particles per unit flown
    static constexpr float kTrailFadeTime = 5;  // s the detached trail lives on

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Fly(float speed);
    bool ReachedDetonatePosition() const;
    void Detonate();
    void LeaveTrailBehind();
};

} // namespace QV
