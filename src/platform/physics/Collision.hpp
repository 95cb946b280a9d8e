#pragma once
#include <vector>

#include "platform/core/Vector2.hpp"

class Collider;

// Given to Behaviour::OnContactBegin after the physics step in which two solid
// colliders began touching. The pointers are valid during that call only.
struct Collision {
    Collider* collider = nullptr;      // the other object's collider
    Collider* otherCollider = nullptr; // this object's own collider
    // Velocity of the other collider's body minus this one's just before the impact (units/s).
    Vector2 relativeVelocity;
    // Unit contact normal, pointing from the other collider toward this one.
    Vector2 normal;
    // World contact points, one or two.
    std::vector<Vector2> contacts;
};
