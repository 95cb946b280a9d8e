#pragma once
#include "enemies/Enemy.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"

namespace QV {

// A winged beetle that flies straight along its own x axis through
// everything (tag "RocketGoomba"). Landing on it kills it and bounces the
// player; any other touch kills the player. Its solid collider only shows it
// to the player's rays, which pass through; a trigger collider (on a child)
// does the killing.
class RocketGoomba final : public Enemy {
    SNW_COMPONENT(RocketGoomba)
public:
    float speed = -10; // units/s along its own x axis: left by default
    AssetHandle<AudioClip> deathSound;

    static constexpr float kStompBounce = 7; // units/s up for the stomping player

    void Fields(FieldVisitor& v) override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void CollisionWithPlayer(Player& player, const RaycastHit& hit) override;
};

} // namespace QV
