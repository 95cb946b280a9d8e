#pragma once
#include "platform/core/Behaviour.hpp"

namespace QV {

// Stretches its background sprite sideways, once, so that it is at least as
// wide as the screen.
class BackgroundScaler final : public Behaviour {
    SNW_COMPONENT(BackgroundScaler)
public:
    void Start() override;
};

} // namespace QV
