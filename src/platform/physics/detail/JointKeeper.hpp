#pragma once
#include <box2d/box2d.h>

#include <vector>

class Joint;

// Makes Joint components' Box2D joints once both bodies are in the world,
// and again after a body comes back.
class JointKeeper {
public:
    explicit JointKeeper(b2World& world);

    void Add(Joint& j);
    void Remove(Joint& j);
    // Tries the waiting joints; called when a body enters and before each step.
    void TryWaiting();
    void ApplySettings();

    // Takes the body's joints down before the body goes; with `wait` their
    // components wait for their bodies again (not for a body destroyed
    // without OnDisable, whose hierarchy may be gone).
    void BodyLeaving(b2Body& body, bool wait);

private:
    enum class Outcome { Made, Waiting, Broken };
    Outcome TryMake(Joint& j);
    void Wait(Joint& j);

    b2World& world_;
    b2Body* ground_; // the other body of joints anchored to the world
    std::vector<Joint*> made_;
    std::vector<Joint*> waiting_;
};
