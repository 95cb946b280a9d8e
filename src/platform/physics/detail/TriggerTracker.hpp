#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/Ref.hpp"

class Collider;
class ContactFilter;

// Finds trigger overlaps itself after each step, because Box2D makes no
// contacts between static and kinematic bodies. A pair counts when one
// collider is a trigger, the two ride on different bodies, at least one of
// them not static, and IgnoreCollision does not name them.
class TriggerTracker {
public:
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        uint64_t key;
        bool enter;
    };

    void Add(Collider& trigger);
    void Remove(Collider& trigger);

    // Recomputes the overlapping pairs; appends who entered and who left, in a stable order.
    void Update(const b2World& world, const ContactFilter& filter, std::vector<Event>& out);
    // Called before an enter is delivered: false when the pair has gone since.
    bool Announce(uint64_t key);
    // Drops c's pairs; appends the partners whose enter was delivered.
    void Forget(const Collider& c, std::vector<Collider*>& partners);

private:
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool announced;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    void Collect(const b2World& world, const ContactFilter& filter, Collider& trigger);

    std::vector<Collider*> triggers_;
    std::vector<Pair> pairs_; // sorted by key
    std::vector<Pair> found_;
    std::vector<Collider*> hits_;
};
