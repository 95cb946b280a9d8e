#pragma once
#include <box2d/box2d.h>

// A Joint component's Box2D joint and its waiting state.
struct JointLink {
    b2Joint* joint = nullptr;
    bool waiting = false;          // in the keeper's list of joints to make
    bool hadConnectedBody = false; // made with a body, so losing it breaks the joint
    bool warned = false;           // the missing-body warning was logged
};
