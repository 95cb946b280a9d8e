#pragma once

namespace QV {

class Player;

// The invisible note block (tag "WhiteNoteBlock"): it never blocks the player
// and bounces one that lands on its middle.
class IWhiteNoteBlock {
public:
    virtual ~IWhiteNoteBlock() = default;
    // The player came down onto it.
    virtual void CollisionWithPlayer(Player& player) = 0;
};

} // namespace QV
