#pragma once
#include "triggers/TriggeredScript.hpp"

namespace QV {

// Draws the object that fired the zone on the "Ground" sorting layer.
class PushToBack final : public TriggeredScript {
    SNW_COMPONENT(PushToBack)
public:
    static constexpr const char* kSortingLayer = "Ground";
    void Start() override;
};

} // namespace QV
