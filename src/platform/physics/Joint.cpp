/*
 * Ties a joint component's life to the scene's joint list: enabling adds it, while disabling or
 * destroying removes it. The world is looked up on enable and kept for the later removal.
 */
#include "platform/physics/Joint.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/detail/JointLink.hpp"
#include "platform/physics/detail/PhysicsScene.hpp"

Joint::Joint() : link_(std::make_unique<JointLink>()) {}

Joint::~Joint()
{
    // Also reached after OnDisable, so Remove can be called twice for one joint.
    if (world_) world_->scene().joints().Remove(*this);
}

PhysicsWorld* Joint::World()
{
    if (!world_) world_ = engine().GetSystem<PhysicsWorld>();
    return world_;
}

bool Joint::IsMade() const { return link_->joint != nullptr; }

void Joint::Fields(FieldVisitor& v)
{
    v("connectedBody", connectedBody);
    v("anchor", anchor);
    v("connectedAnchor", connectedAnchor);
    v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    v("enableCollision", enableCollision);
}

void Joint::OnEnable()
{
    if (PhysicsWorld* w = World()) w->scene().joints().Add(*this);
}

void Joint::OnDisable()
{
    if (world_) world_->scene().joints().Remove(*this);
}
