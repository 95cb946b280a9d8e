#pragma once
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"

class SceneObject;

namespace QV {

// One passenger's move in a moving platform's frame.
struct PassengerMovement {
    Ref<SceneObject> transform; // the passenger
    Vector3 velocity;           // units: its displacement for this frame
    bool standingOnPlatform = false;
    bool moveBeforePlatform = false; // moved before the platform moves, else after

    PassengerMovement(Ref<SceneObject> passenger, Vector3 displacement, bool standing, bool before)
        : transform(std::move(passenger)), velocity(displacement), standingOnPlatform(standing),
          moveBeforePlatform(before)
    {
    }
};

} // namespace QV
