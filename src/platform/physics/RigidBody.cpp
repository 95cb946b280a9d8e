/*
 * Ties a scene object's settings and motion to a Box2D body held in link_. Without a body,
 * velocities, forces and impulses collect in the pending fields, and ApplyPending hands them over
 * once there is one. Settings are plain fields, so ApplySettings compares them with what was last
 * applied and pushes the differences; the velocity and force calls run it first. Forces given to
 * Box2D are also summed in the held fields, so that ReleaseForces can take them back.
 */
#include "platform/physics/RigidBody.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/BodyLink.hpp"
#include "platform/physics/detail/PhysicsScene.hpp"

namespace {
b2BodyType ToB2(RigidBody::BodyType t)
{
    switch (t) {
    case RigidBody::BodyType::Dynamic: return b2_dynamicBody;
    case RigidBody::BodyType::Kinematic: return b2_kinematicBody;
    case RigidBody::BodyType::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}
} // namespace

RigidBody::RigidBody() : link_(std::make_unique<BodyLink>()) {}

// Uses world_ rather than World(), so destruction does not look up the engine or log a warning.
RigidBody::~RigidBody()
{
    if (world_ && link_->body) world_->scene().RemoveBody(*this, false);
}

// A world that was found is cached; a missing one is looked up again at each call, but warned
// about once.
PhysicsWorld* RigidBody::World()
{
    if (!world_) world_ = engine().GetSystem<PhysicsWorld>();
    if (!world_ && !warnedNoWorld_) {
        warnedNoWorld_ = true;
        Log::Warning("RigidBody on '" + gameObject().name + "': the engine has no PhysicsWorld; the body is not simulated");
    }
    return world_;
}

Vector2 RigidBody::velocity() const
{
    return link_->body ? ToVector2(link_->body->GetLinearVelocity()) : pendingVelocity_;
}

// Settings go first because Box2D ignores a velocity set on a static body: a switch to Dynamic
// just before must already count.
void RigidBody::SetVelocity(Vector2 v)
{
    ApplySettings();
    if (link_->body) link_->body->SetLinearVelocity(::ToB2(v));
    else pendingVelocity_ = v;
}

float RigidBody::angularVelocity() const
{
    return link_->body ? link_->body->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngularVelocity_;
}

// Degrees outside, radians in Box2D: 180 becomes about 3.14. The pending value stays in degrees
// until ApplyPending converts it.
void RigidBody::SetAngularVelocity(float degreesPerSecond)
{
    ApplySettings();
    if (link_->body) link_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    else pendingAngularVelocity_ = degreesPerSecond;
}

// An impulse changes the velocity at once (6 on a mass of 2 adds 3), so only a force, which waits
// for the step, needs Hold.
void RigidBody::AddForce(Vector2 force, bool impulse)
{
    ApplySettings(); // a mass or type set just before counts
    b2Body* b = link_->body;
    if (!b) {
        (impulse ? pendingImpulse_ : pendingForce_) += force;
        return;
    }
    if (impulse) {
        b->ApplyLinearImpulseToCenter(::ToB2(force), true);
    } else {
        b->ApplyForceToCenter(::ToB2(force), true);
        Hold(force.x, force.y, 0);
    }
}

void RigidBody::AddTorque(float torque, bool impulse)
{
    ApplySettings();
    b2Body* b = link_->body;
    if (!b) {
        (impulse ? pendingAngularImpulse_ : pendingTorque_) += torque;
        return;
    }
    if (impulse) {
        b->ApplyAngularImpulse(torque, true);
    } else {
        b->ApplyTorque(torque, true);
        Hold(0, 0, torque);
    }
}

// Call it after the force is applied, since applying may wake the body and the test below needs
// that. holding_ keeps the body from being reported to the scene twice.
void RigidBody::Hold(float fx, float fy, float torque)
{
    // Box2D keeps nothing for a body that is not awake and dynamic.
    if (!link_->body->IsAwake() || link_->body->GetType() != b2_dynamicBody) return;
    heldForceX_ += fx;
    heldForceY_ += fy;
    heldTorque_ += torque;
    if (!holding_ && world_) {
        holding_ = true;
        world_->scene().Holding(*this);
    }
}

// Forgets what the old body was given. A new body may reuse the old address, so the pointer in
// Applied alone would not show the change.
void RigidBody::NewBody()
{
    applied_ = {};
    holding_ = false;
    DropHeld();
}

void RigidBody::DropHeld() { heldForceX_ = heldForceY_ = heldTorque_ = 0; }

// Applies the negated sums: forces of 3 and 2 are held as 5, and -5 brings the total back to 0.
// Passing false keeps this from waking the body.
void RigidBody::ReleaseForces()
{
    holding_ = false;
    if (b2Body* b = link_->body) {
        // x + (-x) is +0 exactly; a body that fell asleep holds nothing and takes nothing.
        b->ApplyForceToCenter(b2Vec2(-heldForceX_, -heldForceY_), false);
        b->ApplyTorque(-heldTorque_, false);
    }
    DropHeld();
}

void RigidBody::SetBodyType(BodyType type)
{
    bodyType = type;
    ApplySettings();
    if (link_->body) link_->body->SetAwake(true);
}

void RigidBody::Sleep()
{
    if (link_->body) link_->body->SetAwake(false);
    DropHeld(); // Box2D dropped them
}

void RigidBody::WakeUp()
{
    if (link_->body) link_->body->SetAwake(true);
}

bool RigidBody::IsSleeping() const { return link_->body && !link_->body->IsAwake(); }

bool RigidBody::IsInWorld() const { return link_->body != nullptr; }

// Returns early when nothing changed, so calling it often is cheap.
void RigidBody::ApplySettings()
{
    b2Body* b = link_->body;
    if (!b) return;
    const Applied now{b, bodyType, freezeRotation, gravityScale, linearDrag, angularDrag};
    if (now == applied_ && mass == appliedMass_) return;
    applied_ = now;
    bool reshaped = false;
    if (b->GetType() != ToB2(bodyType)) {
        b->SetType(ToB2(bodyType));
        DropHeld(); // Box2D dropped them
        reshaped = true;
        // A body turned static does not wake, but its trigger pairs may end.
        if (world_) world_->scene().PlaceAgain(*b);
    }
    if (b->IsFixedRotation() != freezeRotation) {
        b->SetFixedRotation(freezeRotation);
        reshaped = true;
    }
    b->SetGravityScale(gravityScale);
    b->SetLinearDamping(linearDrag);
    b->SetAngularDamping(angularDrag);
    // Box2D recomputes the mass from the shapes when the type or fixed rotation changes, so the
    // mass set here must be put back.
    if (reshaped || mass != appliedMass_) ApplyMass();
}

// A mass of 0 or less leaves the one given by the densities. appliedMass_ is set even for a body
// that is not dynamic; turning dynamic later comes back here through reshaped.
void RigidBody::ApplyMass()
{
    b2Body* b = link_->body;
    appliedMass_ = mass;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData(); // from the shapes' densities
    if (mass <= 0) return;
    b2MassData md;
    b->GetMassData(&md);
    // Inertia scales with the mass: shapes of mass 2 and inertia 0.5 with mass set to 6 give 1.5.
    // The check avoids dividing by 0.
    md.I = md.mass > 0 ? md.I * (mass / md.mass) : 0;
    md.mass = mass;
    b->SetMassData(&md);
}

// Without a body it returns before clearing, so the pending values wait for the next call.
void RigidBody::ApplyPending()
{
    b2Body* b = link_->body;
    if (!b) return;
    // Velocity comes before impulses because it overwrites: 2, then an impulse of 3 on mass 1,
    // gives 5, while the other order gives 2. Skipping zeros avoids waking the body for nothing.
    if (pendingVelocity_ != Vector2{}) b->SetLinearVelocity(::ToB2(pendingVelocity_));
    if (pendingAngularVelocity_ != 0) b->SetAngularVelocity(pendingAngularVelocity_ * Mathf::Deg2Rad);
    if (pendingForce_ != Vector2{}) {
        b->ApplyForceToCenter(::ToB2(pendingForce_), true);
        Hold(pendingForce_.x, pendingForce_.y, 0);
    }
    if (pendingImpulse_ != Vector2{}) b->ApplyLinearImpulseToCenter(::ToB2(pendingImpulse_), true);
    if (pendingTorque_ != 0) {
        b->ApplyTorque(pendingTorque_, true);
        Hold(0, 0, pendingTorque_);
    }
    if (pendingAngularImpulse_ != 0) b->ApplyAngularImpulse(pendingAngularImpulse_, true);
    pendingVelocity_ = pendingForce_ = pendingImpulse_ = {};
    pendingAngularVelocity_ = pendingTorque_ = pendingAngularImpulse_ = 0;
}

// Values changed through the visitor reach Box2D at the next ApplySettings. Pending and held
// motion is not visited.
void RigidBody::Fields(FieldVisitor& v)
{
    v("bodyType", bodyType);
    v("mass", mass);
    v("gravityScale", gravityScale);
    v("linearDrag", linearDrag);
    v("angularDrag", angularDrag);
    v("freezeRotation", freezeRotation);
}

void RigidBody::OnEnable()
{
    if (PhysicsWorld* w = World()) w->scene().AddBody(*this);
}

// If no world was ever found, there is nothing to remove.
void RigidBody::OnDisable()
{
    if (world_) world_->scene().RemoveBody(*this, true);
}
