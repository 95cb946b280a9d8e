#pragma once
#include "platform/physics/Joint.hpp"

// Lets this body turn about the anchor, which stays on the connected body (or world point).
// Angles are this body's rotation relative to the connected one since the joint was made.
class HingeJoint final : public Joint {
    SNW_COMPONENT(HingeJoint)
public:
    bool useLimits = false;
    float lowerAngle = 0;        // degrees
    float upperAngle = 0;        // degrees
    bool useMotor = false;
    float motorSpeed = 0;        // degrees per second, counter-clockwise
    float maxMotorTorque = 1000; // N·m

    // Degrees, 0 while the joint is not made.
    float jointAngle() const;

    void Fields(FieldVisitor& v) override;
    void Make(JointBuild& build) override;
    void ApplySettings() override;
};
