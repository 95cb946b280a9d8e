#pragma once
#include <box2d/box2d.h>

#include <vector>

class Joint;

// Makes Joint components' Box2D joints once both bodies are in the world,
// and again after a body comes back. Box2D destroys a body's joints with it
// and says goodbye here; the component then waits for its bodies again.
class JointKeeper final : public b2DestructionListener {
public:
    explicit JointKeeper(b2World& world);

    void Add(Joint& j);
    void Remove(Joint& j);
    // Tries the waiting joints; called when a body enters and before each step.
    void TryWaiting();
    void ApplySettings();

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {} // colliders take their fixtures off before a body goes

private:
    enum class Outcome { Made, Waiting, Broken };
    Outcome TryMake(Joint& j);
    void Wait(Joint& j);

    b2World& world_;
    b2Body* ground_; // the other body of joints anchored to the world
    std::vector<Joint*> made_;
    std::vector<Joint*> waiting_;
};
