#pragma once

namespace QV {

// A ticking bomb (tag "Bomb"): touching it kills the player and sets it off.
class IBomb {
public:
    virtual ~IBomb() = default;
    virtual void Explode() = 0;
};

} // namespace QV
