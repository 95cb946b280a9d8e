#pragma once

class Collider;

namespace QV {

class Player;

// A bridge piece as the player sees it. Bridges build on the player, so the
// player reaches them through this.
class IBridge {
public:
    virtual ~IBridge() = default;
    // Every ray hit on the piece's colliders; true when the hit blocks the player.
    virtual bool CollisionWithPlayer(Player& player, Collider& collider) = 0;
};

} // namespace QV
