#pragma once

namespace QV {

// Objects that add themselves to the entity lists of the zones named by their
// trigger id. TriggerController::ArmZones does the work for them.
class ICanArmTriggers {
public:
    virtual ~ICanArmTriggers() = default;
    virtual void ArmTriggers() = 0;
};

} // namespace QV
