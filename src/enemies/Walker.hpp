#pragma once
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"

class Controller2D;
class FieldVisitor;

namespace QV {

// The walking step the ground creatures share: a horizontal speed from the
// walking direction, gravity, and a landing that stops the fall. A creature
// that is a Walker lists these fields once through WalkerFields and steps
// through Step, or through Fall and Land where it keeps its own speed.
struct Walker {
    float speed = 1;     // units/s walking
    int direction = -1;  // -1 left, +1 right, 0 no horizontal motion
    float gravity = -15; // units/s²
    Vector2 velocity;    // units/s
    Ref<Controller2D> controller;

    // "speed", "direction", "gravity" and "velocity" for scene files and dumps.
    void WalkerFields(FieldVisitor& v);
    // One frame's velocity before the move: walking speed, gravity, landing.
    void Step(float dt);
    // Gravity alone, for a creature whose horizontal speed is its own.
    void Fall(float dt);
    // On the ground the fall stops; a walker standing still sets off to the
    // left. True when it set off.
    bool Land();
    // Where this frame's velocity takes it.
    Vector3 Displacement(float dt) const;
};

} // namespace QV
