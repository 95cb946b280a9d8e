/*
 * Moves each Joint between two lists: made_ for those with a Box2D joint and waiting_ for those
 * whose bodies are not ready. TryMake decides the outcome, and a broken joint goes into neither
 * list. The waiting flag and joint pointer in the component's link mirror the lists, so they have
 * to change together. When a body leaves, its joints are taken down and may go back to waiting.
 */
#include "platform/physics/detail/JointKeeper.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Joint.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/BodyLink.hpp"
#include "platform/physics/detail/JointBuild.hpp"
#include "platform/physics/detail/JointLink.hpp"

JointKeeper::JointKeeper(b2World& world) : world_(world)
{
    b2BodyDef def; // static, at the origin
    ground_ = world_.CreateBody(&def);
}

void JointKeeper::Add(Joint& j)
{
    JointLink& link = j.physicsLink();
    // A second Add would otherwise list the joint twice.
    if (link.joint || link.waiting) return;
    switch (TryMake(j)) {
    case Outcome::Made: made_.push_back(&j); break;
    case Outcome::Waiting: Wait(j); break;
    case Outcome::Broken: break;
    }
}

void JointKeeper::Remove(Joint& j)
{
    JointLink& link = j.physicsLink();
    if (link.joint) world_.DestroyJoint(link.joint);
    link.joint = nullptr;
    link.waiting = false;
    std::erase(made_, &j);
    std::erase(waiting_, &j);
}

void JointKeeper::Wait(Joint& j)
{
    j.physicsLink().waiting = true;
    waiting_.push_back(&j);
}

void JointKeeper::TryWaiting()
{
    if (waiting_.empty()) return;
    std::vector<Joint*> tries;
    // The list is emptied first because Wait appends to waiting_ during the loop; joints that are
    // still not ready collect there for the next try.
    tries.swap(waiting_);
    for (Joint* j : tries) {
        j->physicsLink().waiting = false;
        switch (TryMake(*j)) {
        case Outcome::Made: made_.push_back(j); break;
        case Outcome::Waiting: Wait(*j); break;
        case Outcome::Broken: break;
        }
    }
}

void JointKeeper::ApplySettings()
{
    for (Joint* j : made_) j->ApplySettings();
}

void JointKeeper::BodyLeaving(b2Body& body, bool wait)
{
    // DestroyJoint unlinks the edge from the body, so the head of the list is read anew each time
    // until none is left.
    while (b2JointEdge* edge = body.GetJointList()) {
        auto* j = reinterpret_cast<Joint*>(edge->joint->GetUserData().pointer);
        // Destroying a body makes Box2D destroy its joints too, which would leave link.joint and
        // made_ pointing at freed ones.
        world_.DestroyJoint(edge->joint);
        j->physicsLink().joint = nullptr;
        std::erase(made_, j);
        if (wait && j->isActiveAndEnabled()) Wait(*j);
    }
}

JointKeeper::Outcome JointKeeper::TryMake(Joint& j)
{
    JointLink& link = j.physicsLink();
    RigidBody* own = j.gameObject().GetComponent<RigidBody>();
    if (!own) {
        if (!link.warned) Log::Warning(std::string(j.TypeName()) + " on '" + j.gameObject().name + "': no RigidBody on its object; it waits for one");
        link.warned = true;
        return Outcome::Waiting;
    }
    RigidBody* connected = j.connectedBody.get();
    // A joint anchored to the world has no connected body either; hadConnectedBody tells the two
    // cases apart.
    if (!connected && link.hadConnectedBody) return Outcome::Broken; // its other body was destroyed
    b2Body* ownBody = own->physicsLink().body;
    b2Body* otherBody = connected ? connected->physicsLink().body : ground_;
    if (!ownBody || !otherBody) return Outcome::Waiting;
    if (ownBody == otherBody) {
        Log::Warning(std::string(j.TypeName()) + " on '" + j.gameObject().name + "': joined to its own body; ignored");
        return Outcome::Broken;
    }
    Vector2 ownAnchor = j.transform().TransformPoint(j.anchor);
    // The connected anchor is in the other body's local space, or in world space without one. With
    // ownAnchor at (3, 1) and the other body at (1, 0), unrotated and unscaled, it becomes (2, 1),
    // which maps back to (3, 1), so both anchors start at the same point.
    if (j.autoConfigureConnectedAnchor)
        j.connectedAnchor = connected ? connected->transform().InverseTransformPoint(ownAnchor) : ownAnchor;
    Vector2 otherAnchor = connected ? connected->transform().TransformPoint(j.connectedAnchor) : j.connectedAnchor;
    JointBuild build{world_, otherBody, ownBody, ToB2(otherAnchor), ToB2(ownAnchor), j.enableCollision};
    j.Make(build);
    if (!build.made) return Outcome::Broken;
    // BodyLeaving finds the component again through this pointer.
    build.made->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    link.joint = build.made;
    link.hadConnectedBody = connected != nullptr;
    j.ApplySettings();
    return Outcome::Made;
}
