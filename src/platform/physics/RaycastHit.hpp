#pragma once
#include "platform/core/Vector2.hpp"

class Collider;

// One ray-cast hit. `collider` is valid during the current frame only; keep a
// Ref<Collider> to hold on to it longer.
struct RaycastHit {
    Vector2 point;
    // Unit surface normal at `point`, out of the hit collider, back toward the
    // ray's origin; the reverse of the ray's direction when it started inside.
    Vector2 normal;
    // World units from the ray's origin to `point`; 0 when it started inside.
    float distance = 0;
    Collider* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};
