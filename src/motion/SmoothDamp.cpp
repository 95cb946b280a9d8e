/*
 * Computes one time step of a damped spring pulling a value to its target, with the speed carried
 * between calls in rate.
 */
#include "motion/SmoothDamp.hpp"

#include <algorithm>

namespace QV {

namespace {
constexpr float kMinSmoothTime = 0.0001f; // s
// Polynomial fit of exp(-k) used by the step.
constexpr float kExpC2 = 0.48f;
constexpr float kExpC3 = 0.235f;
} // namespace

float SmoothDamp(float current, float target, float& rate, float smoothTime, float maxSpeed, float dt)
{
    const float s = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2 / s;
    const float k = omega * dt;
    const float e = 1 / (1 + k + kExpC2 * k * k + kExpC3 * k * k * k);
    const float maxChange = maxSpeed * s;
    // When the gap is cut, the step aims at current - change, a point nearer than the target.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float tmp = (rate + omega * change) * dt;
    rate = (rate - omega * tmp) * e;
    float out = (current - change) + (change + tmp) * e;
    // Both sides agree when the step went past: from 0 to a target of 10, an out of 10.2 is set
    // back to 10 and the motion stops.
    if ((target - current > 0) == (out > target)) {
        out = target;
        rate = 0;
    }
    return out;
}

} // namespace QV
