#pragma once

struct RaycastHit;

namespace QV {

class Player;

// An enemy as the player sees it when its rays hit one. The enemies build on
// the player, so the player reaches them through this.
class IEnemy {
public:
    virtual ~IEnemy() = default;
    // `hit` is the player's ray hit: a normal with y above 0 means the player
    // came down on top.
    virtual void CollisionWithPlayer(Player& player, const RaycastHit& hit) = 0;
};

} // namespace QV
