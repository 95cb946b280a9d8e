#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Vector2.hpp"

struct BodyLink;
class PhysicsWorld;

// Puts its object under the physics solver. The colliders of the object and
// of its children without a body of their own ride on it. After each physics
// step the engine writes dynamic and kinematic bodies back to their transforms;
// moving the transform teleports the body.
class RigidBody final : public Component {
    SNW_COMPONENT(RigidBody)
public:
    // Dynamic: moved by forces and contacts. Kinematic: moved by its velocity
    // only, pushes dynamic bodies. Static: does not move.
    enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

    // The fields take effect at the next physics step, or at the next call
    // below that acts on the body, whichever comes first.
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;            // kg; 0 or less: from the shapes at 1 kg per square unit
    float gravityScale = 1;    // times the world's gravity
    float linearDrag = 0;      // 1/s
    float angularDrag = 0.05f; // 1/s
    bool freezeRotation = false;

    RigidBody();
    ~RigidBody() override;

    // Units per second; asked before the body is in the world, the values are kept for it.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // A force (N) acts over the next physics step; an impulse (N·s) at once.
    void AddForce(Vector2 force, bool impulse = false);
    // N·m, or N·m·s for an impulse.
    void AddTorque(float torque, bool impulse = false);
    // Takes effect at once.
    void SetBodyType(BodyType type);
    bool isKinematic() const { return bodyType == BodyType::Kinematic; }

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsInWorld() const;

    void Fields(FieldVisitor& v) override;
    // Makes the Box2D body and takes over the colliders below it.
    void OnEnable() override;
    // Removes the body; its colliders move to the next body up or to static bodies.
    void OnDisable() override;

    // For the physics module: pushes changed fields to the body.
    void ApplySettings();
    // A new body in the world: every field is pushed again, nothing is held.
    void NewBody();
    // After a step: takes back the forces and torque it was given for it,
    // which leaves Box2D's sums at exactly zero (the world does not clear
    // every body of the level itself).
    void ReleaseForces();
    // Sets the body's mass from `mass` after its shapes changed.
    void ApplyMass();
    // Hands over what was asked before the body existed.
    void ApplyPending();
    BodyLink& physicsLink() const { return *link_; }

private:
    PhysicsWorld* World();

    std::unique_ptr<BodyLink> link_;
    PhysicsWorld* world_ = nullptr;
    bool warnedNoWorld_ = false;
    float appliedMass_ = -1;
    // The fields as last pushed, so an unchanged body is not touched each step.
    struct Applied {
        const void* body = nullptr;
        BodyType bodyType = BodyType::Dynamic;
        bool freezeRotation = false;
        float gravityScale = 0, linearDrag = 0, angularDrag = 0;
        bool operator==(const Applied&) const = default;
    };
    Applied applied_;
    // The force and torque Box2D holds for the next step, summed as it sums them.
    float heldForceX_ = 0, heldForceY_ = 0, heldTorque_ = 0; // N, N, N·m
    bool holding_ = false; // listed with the world for ReleaseForces
    void Hold(float fx, float fy, float torque);
    void DropHeld();
    // Asked for before the body existed.
    Vector2 pendingVelocity_;
    float pendingAngularVelocity_ = 0; // deg/s
    Vector2 pendingForce_;
    Vector2 pendingImpulse_;
    float pendingTorque_ = 0;
    float pendingAngularImpulse_ = 0;
};
