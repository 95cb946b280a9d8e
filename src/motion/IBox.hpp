#pragma once

struct RaycastHit;

namespace QV {

// A question box as the player and the shell enemy see it. The box builds on
// both, so they reach it through this.
class IBox {
public:
    virtual ~IBox() = default;
    // A kept hit of the player's rays (not while sliding down the flag pole).
    virtual void HitByPlayer(const RaycastHit& hit) = 0;
    // A bump from below; a sliding shell bumps it from any side.
    virtual void HitFromBottom() = 0;
    // The kinds the player's pre-step treats apart.
    virtual bool IsCantTouch() const = 0;
    virtual bool IsInvisibox() const = 0;
    virtual bool IsEmpty() const = 0;
};

} // namespace QV
