#pragma once

namespace QV {

class Player;

// Ground that drops away, as the player sees it when standing on it. The
// ground builds on the player, so the player reaches it through this.
class IFallingGround {
public:
    virtual ~IFallingGround() = default;
    virtual bool FallsWhenTouched() const = 0;
    // Starts the fall and carries `rider` down until it jumps.
    virtual void StartFalling(Player& rider) = 0;
};

} // namespace QV
