#pragma once

struct RaycastHit;

namespace QV {

// A block that decides for itself whether the player's ray stops at it (the
// on/off block). Such blocks carry no tag of their own.
class ISwitchBlock {
public:
    virtual ~ISwitchBlock() = default;
    // True blocks the player.
    virtual bool HitByPlayerPreStep(const RaycastHit& hit) = 0;
};

} // namespace QV
