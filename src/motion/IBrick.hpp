#pragma once

class Collider;
struct RaycastHit;

namespace QV {

// A brick as the player sees it. The brick builds on the player, so the
// player reaches it through this.
class IBrick {
public:
    virtual ~IBrick() = default;
    // The brick breaks as soon as the player's rays touch it.
    virtual bool BreaksOnTouch() const = 0;
    virtual void Explode() = 0;
    // A kept hit of the player's rays; a normal with y below 0 is a bump from below.
    virtual void HitByPlayer(const RaycastHit& hit) = 0;
    // The player's own collider began touching the brick's body.
    virtual void CollidesWithPlayer(Collider& playerCollider) = 0;
};

} // namespace QV
