#pragma once

class Collider;
struct Collision;

// Delivers contact and trigger callbacks to the Behaviours of a collider's
// object and, when different, of the object of the body it rides on.
// Runs outside Box2D's step, so the callbacks may change the world.
class Messenger {
public:
    static void ContactBegin(Collider& own, const Collision& collision);
    // To both sides: each hears about the other.
    static void TriggerEnter(Collider& a, Collider& b);
    static void TriggerLeave(Collider& a, Collider& b);
};
