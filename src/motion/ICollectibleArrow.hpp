#pragma once

namespace QV {

// An arrow pick-up as the player sees it. The pick-ups build on the player,
// so the player reaches them through this.
class ICollectibleArrow {
public:
    virtual ~ICollectibleArrow() = default;
    // Arrows the pick-up gives.
    virtual int Amount() const = 0;
};

} // namespace QV
