#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

class BridgeController;

// Collapses a bridge: each piece in turn shakes a little longer than the one
// before it and drops, `dtStep` apart; fires once.
class DestroyBridge final : public AmbitTriggerController {
    SNW_COMPONENT(DestroyBridge)
public:
    std::vector<Ref<BridgeController>> bridgeParts;
    float dtStep = 0.2f; // s between two pieces' drops
    float dtStart = 0;   // s the first piece shakes

    void Fields(FieldVisitor& v) override;
    void Run() override;
};

} // namespace QV
