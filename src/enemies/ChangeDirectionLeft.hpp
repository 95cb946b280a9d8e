#pragma once
#include "triggers/TriggeredScript.hpp"

namespace QV {

// A zone's script: sends the enemy that entered walking left, then goes.
class ChangeDirectionLeft final : public TriggeredScript {
    SNW_COMPONENT(ChangeDirectionLeft)
public:
    static constexpr int kLeft = -1;
    void Start() override;
    bool CanRunMultipleTimes() const override { return true; }
};

} // namespace QV
