#include "platform/physics/DistanceJoint.hpp"

#include <algorithm>

#include "platform/physics/detail/JointBuild.hpp"
#include "platform/physics/detail/JointLink.hpp"

namespace {
// Box2D keeps lengths at least its linear slop; asking for less every step would reset the joint.
float Length(float units) { return std::max(units, b2_linearSlop); }
} // namespace

void DistanceJoint::Fields(FieldVisitor& v)
{
    Joint::Fields(v);
    v("distance", distance);
    v("autoConfigureDistance", autoConfigureDistance);
    v("maxDistanceOnly", maxDistanceOnly);
}

void DistanceJoint::Make(JointBuild& build)
{
    if (autoConfigureDistance) distance = b2Distance(build.ownAnchor, build.connectedAnchor);
    b2DistanceJointDef def;
    def.bodyA = build.connected;
    def.bodyB = build.own;
    def.localAnchorA = build.connected->GetLocalPoint(build.connectedAnchor);
    def.localAnchorB = build.own->GetLocalPoint(build.ownAnchor);
    def.length = Length(distance);
    def.minLength = maxDistanceOnly ? b2_linearSlop : Length(distance);
    def.maxLength = Length(distance);
    def.collideConnected = build.collideConnected;
    build.made = build.world.CreateJoint(&def);
}

void DistanceJoint::ApplySettings()
{
    auto* j = static_cast<b2DistanceJoint*>(physicsLink().joint);
    if (!j) return;
    float length = Length(distance);
    float least = maxDistanceOnly ? b2_linearSlop : length;
    if (j->GetMaxLength() == length && j->GetMinLength() == least) return;
    // Open the range first so neither bound clamps against the old other one.
    j->SetMinLength(b2_linearSlop);
    j->SetMaxLength(length);
    j->SetMinLength(least);
    j->SetLength(length);
}
