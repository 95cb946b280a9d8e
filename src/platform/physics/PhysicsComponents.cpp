/*
 * Registers the concrete collider, body and joint types with the component registry. The bases
 * Collider and Joint are abstract and stay out; a new concrete physics component needs its own
 * line here.
 */
#include "platform/physics/PhysicsComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "platform/physics/DistanceJoint.hpp"
#include "platform/physics/HingeJoint.hpp"
#include "platform/physics/PolygonCollider.hpp"
#include "platform/physics/RigidBody.hpp"

void RegisterPhysicsComponents()
{
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<CircleCollider>();
    ComponentRegistry::Register<PolygonCollider>();
    ComponentRegistry::Register<RigidBody>();
    ComponentRegistry::Register<HingeJoint>();
    ComponentRegistry::Register<DistanceJoint>();
}
