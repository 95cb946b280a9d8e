#pragma once

struct RaycastHit;

namespace QV {

class Player;

// The grabber (tag "Grabby") as the player's rays meet it: it lifts the
// player instead of killing. The grabber builds on the player.
class IGrabby {
public:
    virtual ~IGrabby() = default;
    virtual void CollisionWithPlayer(Player& player, const RaycastHit& hit) = 0;
};

} // namespace QV
