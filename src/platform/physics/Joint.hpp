#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/RigidBody.hpp"

struct JointBuild;
struct JointLink;
class PhysicsWorld;

// Joins the RigidBody on this object to `connectedBody`, or to a fixed point
// of the world when that is null. The Box2D joint is made as soon as both
// bodies are in the world (at the latest before the next physics step) and
// again after a body comes back; it breaks for good when a connected body is destroyed.
class Joint : public Component {
public:
    Ref<RigidBody> connectedBody;
    Vector2 anchor{};          // on this object, in its local units
    Vector2 connectedAnchor{}; // on the connected object in its local units, or a world point
    // Puts connectedAnchor where anchor is when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false; // let the two bodies collide with each other

    Joint();
    ~Joint() override;

    bool IsMade() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // For the physics module.
    // Makes the Box2D joint from `build`, which holds both bodies and the world anchors.
    virtual void Make(JointBuild& build) = 0;
    // Pushes changed fields to the made joint.
    virtual void ApplySettings() = 0;
    JointLink& physicsLink() const { return *link_; }

private:
    PhysicsWorld* World();

    std::unique_ptr<JointLink> link_;
    PhysicsWorld* world_ = nullptr;
};
