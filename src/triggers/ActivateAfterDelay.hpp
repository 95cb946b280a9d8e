#pragma once
#include "platform/core/Behaviour.hpp"

namespace QV {

class IFreezable;

// Freezes the mover on its own object (the player or a walker: whatever is
// IFreezable) for `delay` seconds from the first frame it runs: for an object
// shown later by a zone, from that moment.
class ActivateAfterDelay final : public Behaviour {
    SNW_COMPONENT(ActivateAfterDelay)
public:
    float delay = 2;      // s the mover stays frozen
    bool oneTime = false; // the freeze has begun; it never happens again

    void Fields(FieldVisitor& v) override;
    void Update() override;
    void Activate();

private:
    // The mover of the lowest rank on this object: the player before a walker.
    IFreezable* FindMover() const;
};

} // namespace QV
