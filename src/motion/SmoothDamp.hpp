#pragma once

namespace QV {

// Critically damped smoothing of `current` toward `target`: smoothTime is
// roughly the seconds to get there, `rate` the state kept between calls, and
// the gap closed per step is limited by maxSpeed (units per second). Never
// overshoots the target.
float SmoothDamp(float current, float target, float& rate, float smoothTime, float maxSpeed, float dt);

} // namespace QV
