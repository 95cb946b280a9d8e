#pragma once

struct RaycastHit;

namespace QV {

class Player;

// A solid block as the player sees it (a spiked one kills). The block builds
// on the player, so the player reaches it through this.
class IBlock {
public:
    virtual ~IBlock() = default;
    virtual void CollisionWithPlayer(Player& player, const RaycastHit& hit) = 0;
};

} // namespace QV
