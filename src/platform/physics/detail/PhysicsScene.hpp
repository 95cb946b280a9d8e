#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/physics/detail/ContactFilter.hpp"
#include "platform/physics/detail/ContactListener.hpp"
#include "platform/physics/detail/JointKeeper.hpp"
#include "platform/physics/detail/MoveTracker.hpp"
#include "platform/physics/detail/QueryGrid.hpp"
#include "platform/physics/detail/TriggerTracker.hpp"

class Collider;
class Joint;
class RigidBody;
class SceneObject;
class Transform;

// The Box2D side of PhysicsWorld: the b2World, which collider rides on which
// body, moves to catch up with, and the callbacks of each step. Nothing here
// changes the b2World while it is locked in its step.
class PhysicsScene {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsScene(b2Vec2 gravity);
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    b2World& world() { return world_; }
    const b2World& world() const { return world_; }
    ContactFilter& filter() { return filter_; }
    const ContactFilter& filter() const { return filter_; }
    JointKeeper& joints() { return joints_; }
    QueryGrid& grid() { return grid_; }

    // Colliders enter when enabled and leave when disabled or destroyed;
    // sendLeave is false only for a component destroyed without OnDisable.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool sendLeave);
    void RebuildCollider(Collider& c);
    // The collider is being destroyed: forget every mention of it.
    void ForgetCollider(Collider& c);
    void Number(Collider& c);

    void AddBody(RigidBody& rb);
    // handOver: the colliders that stay move to the next body up or to static bodies.
    void RemoveBody(RigidBody& rb, bool handOver);

    void MarkMoved(const SceneObject& obj) { moves_.MarkMoved(obj); }
    // Carries moved objects' bodies and colliders to where their transforms are.
    void CatchUp();
    void LayerChanged(const SceneObject& obj);
    void RefilterLayers(int a, int b);
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);

    void Step(float dt);
    // The body was given a force or torque for the next step.
    void Holding(RigidBody& rb) { holding_.push_back(&rb); }
    // The body's trigger pairs are looked for afresh after the next step.
    void PlaceAgain(b2Body& body);

private:
    void Attach(Collider& c);
    void Detach(Collider& c);
    // A collider that made no fixture stays in the world without a body.
    void KeepBare(Collider& c);
    void HandOver(const Transform& t);
    void CatchUp(RigidBody& rb);
    void CatchUp(Collider& c);
    bool Teleport(b2Body& body, const Transform& t);
    // Files the body's solid fixtures where they are now.
    void Refresh(b2Body& body);
    void WakeTouching(b2Body& body);
    void Refilter(Collider& c);
    void WriteBack();
    void AddWaitingColliders();
    // Adds the bodies awake now, none static, to moving_ (once each).
    void NoteAwake();
    void ReleaseForces();
    void Deliver();

    // Declared before the world, which keeps pointers to them.
    ContactFilter filter_;
    ContactListener contacts_;
    b2World world_;
    JointKeeper joints_;
    MoveTracker moves_;
    QueryGrid grid_;
    TriggerTracker triggers_;
    std::vector<RigidBody*> bodies_;
    std::vector<b2Body*> b2Bodies_; // by index into bodies_, read without going through each RigidBody
    std::vector<RigidBody*> holding_; // given forces since the last step
    std::vector<Collider*> bare_; // in the world with no fixture, so on no body
    std::vector<Ref<Collider>> waitingColliders_; // enabled while the world was locked
    uint32_t nextId_ = 1;
    std::vector<const SceneObject*> moved_;
    std::vector<ContactListener::Event> contactEvents_;
    std::vector<TriggerTracker::Event> triggerEvents_;
    std::vector<b2Body*> moving_; // awake before or after this step
    std::vector<char> awake_;     // by index into bodies_: already in moving_
};
