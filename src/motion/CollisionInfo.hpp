#pragma once
#include "platform/core/Vector3.hpp"

// What the last Controller2D::Move met. Owners read it on their next frame.
struct CollisionInfo {
    bool above = false;
    bool below = false;
    bool left = false;
    bool right = false;
    bool descendingSlope = false;
    float slopeAngle = 0;    // degrees, found in this move
    float slopeAngleOld = 0; // degrees, of the previous move
    Vector3 velocityOld;     // the displacement asked for, before corrections
    int faceDir = 1;         // sign of the last non-zero horizontal displacement

    // Clears the flags for a new move; keeps faceDir and velocityOld.
    void Reset();
};
