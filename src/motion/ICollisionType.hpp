#pragma once
#include "motion/CollisionType.hpp"

// Implemented by behaviours that trigger zones tell apart by kind.
class ICollisionType {
public:
    virtual ~ICollisionType() = default;
    // Qualified: inside the class the bare name means this operation.
    virtual ::CollisionType CollisionType() const = 0;
};
