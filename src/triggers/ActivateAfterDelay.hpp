#pragma once
#include "platform/core/Behaviour.hpp"

namespace QV {

// Freezes the player or enemy on its own object for `delay` seconds from the
// first frame it runs: for an object shown later by a zone, from that moment.
class ActivateAfterDelay final : public Behaviour {
    SNW_COMPONENT(ActivateAfterDelay)
public:
    float delay = 2;      // s the mover stays frozen
    bool oneTime = false; // the freeze has begun; it never happens again

    void Fields(FieldVisitor& v) override;
    void Update() override;
    void Activate();

private:
    // The player, else a round walker, else a shell enemy on this object.
    Behaviour* FindMover() const;
};

} // namespace QV
