#pragma once
#include "triggers/TriggeredScript.hpp"

namespace QV {

// A zone's script: sends the enemy that entered walking right, then goes.
class ChangeDirectionRight final : public TriggeredScript {
    SNW_COMPONENT(ChangeDirectionRight)
public:
    static constexpr int kRight = 1;
    void Start() override;
    bool CanRunMultipleTimes() const override { return true; }
};

} // namespace QV
