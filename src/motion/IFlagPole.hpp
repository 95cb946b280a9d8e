#pragma once
#include "platform/core/Vector2.hpp"

namespace QV {

class Player;

// The goal flag pole as the player sees it when it grabs the pole. The pole's
// behaviour builds on the player, so the player reaches it through this.
class IFlagPole {
public:
    virtual ~IFlagPole() = default;
    // The flag starts down; once it is down the rider's hitFlagPoleBlock is set.
    virtual void LowerFlag(Player& rider) = 0;
    // Thrown by the grabber: the pole flies off as a projectile.
    virtual void Throw(Vector2 velocity) = 0;
};

} // namespace QV
