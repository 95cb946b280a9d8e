#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Vector3.hpp"

namespace QV {

// Spins its object at a constant rate.
class RotateObject final : public Behaviour {
    SNW_COMPONENT(RotateObject)
public:
    // degrees/s about the object's own x, y and z. The world is flat, so only
    // the turn about z (in the screen's plane) shows.
    Vector3 axisSpeed;

    void Fields(FieldVisitor& v) override;
    void Update() override;
};

} // namespace QV
