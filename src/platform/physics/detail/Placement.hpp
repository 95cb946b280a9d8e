#pragma once
#include "platform/core/Vector2.hpp"

class Transform;

// Where a collider's object sits in the frame of the body it rides on.
struct Placement {
    Vector2 position;
    float angle = 0; // radians
    Vector2 scale{1, 1};

    // Computed from local values only, so an unchanged hierarchy gives the
    // same bits after its body moved. `bodyOwner` is `t` or one of its ancestors.
    static Placement Relative(const Transform& t, const Transform& bodyOwner);
    // Maps an object-local point (offset included) into the body's frame.
    Vector2 Apply(Vector2 local) const;
    bool operator==(const Placement&) const = default;
};
