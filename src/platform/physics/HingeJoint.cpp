/*
 * Builds a Box2D revolute joint and keeps its limits and motor in step with the component's
 * fields. Make sets only the bodies, anchors and reference angle; limits and motor reach the joint
 * through ApplySettings, which does nothing until a joint exists.
 */
#include "platform/physics/HingeJoint.hpp"

#include <algorithm>

#include "platform/core/Mathf.hpp"
#include "platform/physics/detail/JointBuild.hpp"
#include "platform/physics/detail/JointLink.hpp"

float HingeJoint::jointAngle() const
{
    auto* j = static_cast<b2RevoluteJoint*>(physicsLink().joint);
    return j ? j->GetJointAngle() * Mathf::Rad2Deg : 0;
}

void HingeJoint::Fields(FieldVisitor& v)
{
    Joint::Fields(v);
    v("useLimits", useLimits);
    v("lowerAngle", lowerAngle);
    v("upperAngle", upperAngle);
    v("useMotor", useMotor);
    v("motorSpeed", motorSpeed);
    v("maxMotorTorque", maxMotorTorque);
}

void HingeJoint::Make(JointBuild& build)
{
    b2RevoluteJointDef def;
    def.bodyA = build.connected;
    def.bodyB = build.own;
    def.localAnchorA = build.connected->GetLocalPoint(build.connectedAnchor);
    def.localAnchorB = build.own->GetLocalPoint(build.ownAnchor);
    // Makes the current pose angle zero: bodies at 50 and 20 degrees start with a joint angle of
    // 0, not 30.
    def.referenceAngle = build.own->GetAngle() - build.connected->GetAngle();
    def.collideConnected = build.collideConnected;
    build.made = build.world.CreateJoint(&def);
}

void HingeJoint::ApplySettings()
{
    auto* j = static_cast<b2RevoluteJoint*>(physicsLink().joint);
    if (!j) return;
    // Box2D's setters wake the bodies only on a real change.
    j->EnableLimit(useLimits);
    // Box2D requires lower <= upper, so swapped fields are put in order: 30 and -45 become -45 to
    // 30.
    j->SetLimits(std::min(lowerAngle, upperAngle) * Mathf::Deg2Rad, std::max(lowerAngle, upperAngle) * Mathf::Deg2Rad);
    j->EnableMotor(useMotor);
    j->SetMotorSpeed(motorSpeed * Mathf::Deg2Rad);
    j->SetMaxMotorTorque(maxMotorTorque);
}
