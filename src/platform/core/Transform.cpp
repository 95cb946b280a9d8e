/*
 * Stores each placement relative to the parent and works out world values by walking up the chain
 * at each call, with no cache. The world setters go the other way: they convert into the parent's
 * space and store local values. Changes end in NotifyMoved, which runs down through the children,
 * because their world placement depends on this one.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Mathf.hpp"

namespace {
Vector2 Rotate(Vector2 v, float degrees)
{
    if (degrees == 0) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // Positive angles turn x toward y: {1, 0} by 90 degrees gives about {0, 1}.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

std::vector<const Transform*>& Transform::MovedSinceWatch()
{
    static std::vector<const Transform*> moved;
    return moved;
}

void Transform::NotifyMoved()
{
    ++moves_;
    if (watched_) {
        // Cleared before filing, so further moves add no second entry until WatchMoves is called
        // again.
        watched_ = false;
        MovedSinceWatch().push_back(this);
    }
    // The physics world carries colliders along before its next query or step.
    owner_.engine().NotifyMoved(owner_);
    for (Transform* c : children_) c->NotifyMoved();
}

void Transform::SetLocalPosition(Vector3 p)
{
    localPosition_ = p;
    NotifyMoved();
}
void Transform::SetLocalRotation(float degrees)
{
    localRotation_ = degrees;
    NotifyMoved();
}
void Transform::SetLocalScale(Vector3 s)
{
    localScale_ = s;
    NotifyMoved();
}

Vector3 Transform::position() const
{
    if (!parent_) return localPosition_;
    // The parent's position once: asking for it again for z doubled the work
    // at every level of the chain. The same arithmetic as TransformPoint.
    const Vector3 origin = parent_->position();
    const Vector3 s = parent_->lossyScale();
    const Vector2 p = Rotate({localPosition_.x * s.x, localPosition_.y * s.y}, parent_->rotation());
    // Depth is only added, neither scaled nor rotated. With a parent at (10, 0, 1), scale 2 and
    // rotation 90, local (3, 0, 5) becomes about (10, 6, 6).
    return {origin.x + p.x, origin.y + p.y, origin.z + localPosition_.z};
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

// Multiplies the scales axis by axis and ignores rotations between the levels.
Vector3 Transform::lossyScale() const
{
    if (!parent_) return localScale_;
    Vector3 ps = parent_->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Transform::SetPosition(Vector3 world)
{
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    Vector2 l = parent_->InverseTransformPoint(world.xy());
    // Subtracts the parent's z to mirror position(), which adds it back.
    SetLocalPosition({l.x, l.y, world.z - parent_->position().z});
}

void Transform::SetRotation(float worldDegrees)
{
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

void Transform::SetPositionAndRotation(Vector3 world, float worldDegrees)
{
    // What SetPosition and SetRotation set, neither depending on the other.
    if (parent_) {
        Vector2 l = parent_->InverseTransformPoint(world.xy());
        localPosition_ = {l.x, l.y, world.z - parent_->position().z};
        localRotation_ = worldDegrees - parent_->rotation();
    } else {
        localPosition_ = world;
        localRotation_ = worldDegrees;
    }
    NotifyMoved();
}

void Transform::Translate(Vector3 delta)
{
    // Turns the step by the world rotation but does not scale it, so its length in world units
    // stays the same under a scaled parent.
    Vector2 d = Rotate(delta.xy(), rotation());
    Vector3 p = position();
    SetPosition({p.x + d.x, p.y + d.y, p.z + delta.z});
}

Vector2 Transform::TransformPoint(Vector2 local) const
{
    Vector3 s = lossyScale();
    Vector2 scaled{local.x * s.x, local.y * s.y};
    Vector2 p = Rotate(scaled, rotation());
    Vector3 origin = position();
    return {origin.x + p.x, origin.y + p.y};
}

// Undoes TransformPoint in reverse order: origin, rotation, then scale. An axis with scale 0
// yields 0 instead of a division by zero.
Vector2 Transform::InverseTransformPoint(Vector2 world) const
{
    Vector3 origin = position();
    Vector2 p = Rotate(world - origin.xy(), -rotation());
    Vector3 s = lossyScale();
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0};
}

void Transform::SetParent(Transform* newParent, bool keepWorld)
{
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return; // would make a cycle
    // World values come from the parent chain, so they must be read before parent_ changes.
    Vector3 world = position();
    float worldRot = rotation();
    bool wasActive = owner_.activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    owner_.RefreshActiveInHierarchy();
    if (keepWorld) {
        // Written directly because SetPosition below sends the notice for both. The local scale is
        // left alone, so the world size can change with the new parent.
        localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
        SetPosition(world);
    } else {
        NotifyMoved();
    }
    // Under a parent of the other state the object wakes or stops, as with SetActive.
    bool nowActive = owner_.activeInHierarchy();
    if (wasActive != nowActive && !owner_.IsDestroying()) owner_.engine().OnActiveChanged(owner_, nowActive);
}
