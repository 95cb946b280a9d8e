#pragma once
#include "triggers/TriggeredScript.hpp"

namespace QV {

// A zone's script: the used boxes armed into the zone shatter from now on
// when the player lands on them.
class BreakableBox final : public TriggeredScript {
    SNW_COMPONENT(BreakableBox)
public:
    void Start() override;
};

} // namespace QV
