#pragma once
#include <box2d/box2d.h>

// A RigidBody's Box2D body; null while the component is not in the world.
struct BodyLink {
    b2Body* body = nullptr;
};
