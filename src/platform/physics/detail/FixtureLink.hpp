#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/detail/Placement.hpp"

class RigidBody;

// A collider's place in the Box2D world.
struct FixtureLink {
    uint32_t id = 0;       // numbers pairs in a stable order; 0 until the world numbers it
    bool inWorld = false;  // enabled and registered, even when its shape has no area
    b2Body* body = nullptr; // carries the fixtures
    bool ownsBody = false;  // a static body made for this collider alone
    RigidBody* rigidBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::vector<int> proxies; // each fixture's id in the query grid; -1 for triggers
    Placement built;       // where the fixtures sit on `body`, to tell a real move from a repeat
    int ignoreCount = 0;   // IgnoreCollision pairs naming this collider
    bool warnedNoArea = false; // said once, not at every move
};
