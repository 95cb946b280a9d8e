#pragma once

namespace QV {

class Player;

// A coin floating in the level (tag "Coin"), taken as the player's rays touch it.
class IFloatingCoin {
public:
    virtual ~IFloatingCoin() = default;
    // False: the player passes through.
    virtual bool CollisionWithPlayerPreStep(Player& player) = 0;
};

} // namespace QV
