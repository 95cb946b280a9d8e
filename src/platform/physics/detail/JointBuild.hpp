#pragma once
#include <box2d/box2d.h>

// What a Joint component needs to make its Box2D joint. Body A is the
// connected body (or the world's ground), body B the joint's own.
struct JointBuild {
    b2World& world;
    b2Body* connected;
    b2Body* own;
    b2Vec2 connectedAnchor; // world point
    b2Vec2 ownAnchor;       // world point
    bool collideConnected;
    b2Joint* made = nullptr;
};
