#pragma once
#include "platform/core/Behaviour.hpp"

namespace QV {

// Sits beside a PlatformController so the level import can set the
// platform's travel height; it does nothing while the game runs.
class PlatformDeserializer final : public Behaviour {
    SNW_COMPONENT(PlatformDeserializer)
};

} // namespace QV
