#pragma once
#include "triggers/TriggeredScript.hpp"

namespace QV {

// Draws the object that fired the zone on the "Player" sorting layer.
class BringToFront final : public TriggeredScript {
    SNW_COMPONENT(BringToFront)
public:
    static constexpr const char* kSortingLayer = "Player";
    void Start() override;
};

} // namespace QV
