#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.hpp"

class Collider;
class ContactFilter;

// Keeps the overlapping trigger pairs, worked out after each step. A pair
// counts when one collider is a trigger, the two ride on different bodies, at
// least one of them not static, and IgnoreCollision does not name them.
// Only what can have changed is looked at: the sensor contacts Box2D keeps for
// the bodies that moved, the pairs already known, colliders placed since the
// last step, and its own broad-phase pass for kinematic and jointed bodies,
// with which Box2D makes no contacts (static-kinematic, collideConnected off).
// A kinematic body that stood still since the last step is not looked
// around again: whatever came to it was found from the other side, and a
// static collider moved or an ignored pair changed is placed again.
class TriggerTracker {
public:
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        uint64_t key;
        bool enter;
    };

    // The collider got new fixtures, or may meet others anew without its
    // body waking (a static body moved, an ignored pair changed, a body
    // turned static): its pairs are looked for in the whole broad phase once.
    void Placed(Collider& c);

    // Recomputes the overlapping pairs; appends who entered and who left, in a
    // stable order. `moving`: the bodies awake in the step, none static.
    void Update(const b2World& world, const ContactFilter& filter, const std::vector<b2Body*>& moving,
                std::vector<Event>& out);
    // Called before an enter is delivered: false when the pair has gone since.
    bool Announce(uint64_t key);
    // Drops c's pairs; appends the partners whose enter was delivered.
    void Forget(const Collider& c, std::vector<Collider*>& partners);
    // The body is leaving the world.
    void ForgetBody(const b2Body& body);

private:
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool announced;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    // Adds the pair of a and b (in id order) to found_.
    void Found(Collider& a, Collider& b);
    // Every pair the fixture makes in the broad phase.
    void Query(const b2World& world, const ContactFilter& filter, b2Fixture& f);
    void FromContacts(const ContactFilter& filter, const b2Body& body);
    void FromJoints(const ContactFilter& filter, const b2Body& body);
    void StillOverlapping(const ContactFilter& filter);
    // Whether a kinematic body moved since the step before this one, when it was last looked at.
    bool MovedSinceLastLook(const b2Body& body);
    static bool In(const std::vector<const void*>& sorted, const void* p);
    void Diff(std::vector<Event>& out);

    struct Seen {
        b2Transform at;
        uint64_t step = 0; // 0: never
    };

    std::vector<Pair> pairs_; // sorted by key
    std::vector<Pair> found_;
    std::vector<Ref<Collider>> placed_;
    // Sorted, for this update: the awake bodies, those of them dynamic (all
    // their contacts and joints are looked through), the placed colliders.
    std::vector<const void*> moving_;
    std::vector<const void*> movingDynamic_;
    std::vector<const void*> placedNow_;
    std::unordered_map<const b2Body*, Seen> seen_; // kinematic bodies
    uint64_t step_ = 0;
};
