#pragma once
#include "platform/core/Component.hpp"
#include "triggers/AmbitTriggerController.hpp"

// A zone only code pulls, counting its runs: shows whether (and how often)
// something fired the zone it is wired to.
class CountingZone final : public QV::AmbitTriggerController {
    SNW_COMPONENT(CountingZone)
public:
    int runs = 0;
    void Run() override { ++runs; }
};
