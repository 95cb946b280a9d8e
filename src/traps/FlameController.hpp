#pragma once
#include "platform/core/Behaviour.hpp"

namespace QV {

// The flame of a burner: while it burns (its object is active) it kills the
// player who touches it. Its trigger also catches a player already standing
// where it flares up, whom rays starting inside it would miss.
class FlameController final : public Behaviour {
    SNW_COMPONENT(FlameController)
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace QV
