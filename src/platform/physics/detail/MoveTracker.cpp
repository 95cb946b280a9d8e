/*
 * Remembers which objects carry colliders or a body, and queues those that moved until TakeMoves
 * collects them. An entry lasts only while it has a collider or a body.
 */
#include "platform/physics/detail/MoveTracker.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"

void MoveTracker::AddCollider(Collider& c)
{
    auto& list = entries_[&c.gameObject()].colliders;
    if (std::find(list.begin(), list.end(), &c) == list.end()) list.push_back(&c);
}

void MoveTracker::RemoveCollider(Collider& c)
{
    auto it = entries_.find(&c.gameObject());
    if (it == entries_.end()) return;
    std::erase(it->second.colliders, &c);
    DropIfEmpty(c.gameObject());
}

void MoveTracker::SetBody(const SceneObject& obj, RigidBody* body)
{
    if (body) {
        entries_[&obj].body = body;
        return;
    }
    // Looked up with find, since operator[] would create an entry just to clear it.
    auto it = entries_.find(&obj);
    if (it == entries_.end()) return;
    it->second.body = nullptr;
    DropIfEmpty(obj);
}

MoveTracker::Entry* MoveTracker::Find(const SceneObject& obj)
{
    auto it = entries_.find(&obj);
    return it == entries_.end() ? nullptr : &it->second;
}

void MoveTracker::MarkMoved(const SceneObject& obj)
{
    // Skips the object named by writingBack_, so its move is not queued.
    if (&obj == writingBack_) return;
    auto it = entries_.find(&obj);
    // The dirty flag keeps an object that moves several times from being queued again before
    // TakeMoves.
    if (it == entries_.end() || it->second.dirty) return;
    it->second.dirty = true;
    dirty_.push_back(&obj);
}

void MoveTracker::TakeMoves(std::vector<const SceneObject*>& out)
{
    out.clear();
    out.swap(dirty_);
    for (const SceneObject* obj : out)
        if (Entry* e = Find(*obj)) e->dirty = false;
}

void MoveTracker::DropIfEmpty(const SceneObject& obj)
{
    auto it = entries_.find(&obj);
    // Entries are keyed by address, so a leftover one could be mistaken for that of a new object
    // at the same address.
    if (it != entries_.end() && it->second.colliders.empty() && !it->second.body) entries_.erase(it);
}
