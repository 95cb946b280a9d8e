#pragma once
#include "platform/physics/Joint.hpp"

// Keeps the two anchors `distance` apart: a rod, or a rope with maxDistanceOnly.
class DistanceJoint final : public Joint {
    SNW_COMPONENT(DistanceJoint)
public:
    float distance = 1;                // units

    // The connected anchor is a point of its own here (the world origin by
    // default): put where the anchor is, it would make the distance 0.
    DistanceJoint() { autoConfigureConnectedAnchor = false; }

    bool autoConfigureDistance = true; // take the distance the anchors have when the joint is made
    bool maxDistanceOnly = false;      // may come closer, never further

    void Fields(FieldVisitor& v) override;
    void Make(JointBuild& build) override;
    void ApplySettings() override;
};
