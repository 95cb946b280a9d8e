/*
 * Stateless inline float helpers for clamping, interpolating, stepping and comparing.
 */
#pragma once
#include <algorithm>
#include <cmath>

// Small numeric helpers shared by the game code.
namespace Mathf {
inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;

// +1 for x >= 0 (zero included), -1 otherwise.
inline constexpr float Sign(float x) { return x >= 0 ? 1.f : -1.f; }
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Clamp01(float v) { return Clamp(v, 0, 1); }
// t is clamped, so the result stays between the ends: Lerp(2, 6, 1.5) gives 6.
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float cur, float target, float maxDelta)
{
    // Landing exactly on the target prevents overshoot: with a step of 3, 9 towards 10 gives 10,
    // while 2 towards 10 gives 5.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + Sign(target - cur) * maxDelta;
}
// The tolerance grows with the larger magnitude: 0.00001 up to 1, about 0.01 at 1000.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b))); }
} // namespace Mathf
