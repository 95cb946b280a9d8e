/*
 * Starts a move's record afresh, saving the slope angle before zeroing it.
 */
#include "motion/CollisionInfo.hpp"

void CollisionInfo::Reset()
{
    above = below = false;
    left = right = false;
    descendingSlope = false;
    slopeAngleOld = slopeAngle;
    slopeAngle = 0;
}
