#pragma once
#include "motion/IEnemy.hpp"
#include "platform/core/Behaviour.hpp"

namespace QV {

// The base through which the player's collision rules and falling bricks talk
// to any enemy. Its object carries the tag "Enemy".
class Enemy : public Behaviour, public IEnemy {
public:
    // The player's rays hit this enemy. The base does nothing.
    void CollisionWithPlayer(Player& player, const RaycastHit& hit) override;
    // Removes the enemy. The base cannot: it logs an error and stays.
    virtual void Kill();
};

} // namespace QV
