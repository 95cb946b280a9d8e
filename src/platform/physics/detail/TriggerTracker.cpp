/*
 * Update gathers the current overlaps of the registered triggers, sorts them by pair key and
 * compares them with the list of the previous call to produce enter and leave events. An enter
 * event alone does not mark a pair as delivered: Announce does that later, and only announced
 * pairs give a leave event or a partner in Forget. The lists hold plain Collider pointers, so a
 * collider must be taken out with Remove and Forget before it is destroyed.
 */
#include "platform/physics/detail/TriggerTracker.hpp"

#include <algorithm>

#include "platform/physics/Collider.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/ContactFilter.hpp"
#include "platform/physics/detail/FixtureLink.hpp"
#include "platform/physics/detail/ShapeOverlap.hpp"

namespace {
// Broad-phase candidates of one trigger fixture.
struct Candidates {
    const b2BroadPhase& broadPhase;
    const b2Fixture& trigger;
    int child;
    const ContactFilter& filter;
    Collider& owner;
    std::vector<Collider*>& hits;

    bool QueryCallback(int32 proxyId)
    {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        const b2Fixture& other = *proxy->fixture;
        const b2Body* bodyA = trigger.GetBody();
        const b2Body* bodyB = other.GetBody();
        if (bodyA == bodyB) return true;
        if (bodyA->GetType() == b2_staticBody && bodyB->GetType() == b2_staticBody) return true;
        Collider* c = ColliderOf(other);
        if (c == &owner || filter.IsIgnored(owner, *c)) return true;
        // Broad-phase boxes are larger than the shapes, so the exact test decides. A collider with
        // several fixtures may be pushed more than once; Update drops the repeats.
        if (ShapeOverlap::Test(trigger, child, other, proxy->childIndex)) hits.push_back(c);
        return true;
    }
};
} // namespace

void TriggerTracker::Add(Collider& trigger)
{
    if (std::find(triggers_.begin(), triggers_.end(), &trigger) == triggers_.end()) triggers_.push_back(&trigger);
}

// Pairs already held stay until the next Update, which no longer finds them unless the other
// collider is a trigger too.
void TriggerTracker::Remove(Collider& trigger) { std::erase(triggers_, &trigger); }

void TriggerTracker::Collect(const b2World& world, const ContactFilter& filter, Collider& trigger)
{
    const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
    hits_.clear();
    for (b2Fixture* f : trigger.physicsLink().fixtures) {
        Candidates query{bp, *f, 0, filter, trigger, hits_};
        bp.Query(&query, f->GetAABB(0));
    }
    for (Collider* other : hits_) {
        uint64_t key = PairKey(trigger.physicsLink().id, other->physicsLink().id);
        // Two triggers that overlap find each other. With the lower id first, ids 3 and 7 give the
        // same a and b from both sides, and PairKey must likewise not depend on the order.
        bool lowFirst = trigger.physicsLink().id < other->physicsLink().id;
        found_.push_back({key, lowFirst ? &trigger : other, lowFirst ? other : &trigger, false});
    }
}

void TriggerTracker::Update(const b2World& world, const ContactFilter& filter, std::vector<Event>& out)
{
    found_.clear();
    for (Collider* t : triggers_) Collect(world, filter, *t);
    // unique only drops neighbours, and the walk below needs both lists in key order.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 found_.end());
    // Walk both sorted lists: only in found_ entered, only in pairs_ left.
    size_t i = 0, j = 0;
    // With keys 2 and 5 in pairs_ and 5 and 9 in found_, 2 leaves, 5 carries its announced flag
    // over and 9 enters.
    while (i < found_.size() || j < pairs_.size()) {
        if (j == pairs_.size() || (i < found_.size() && found_[i].key < pairs_[j].key)) {
            out.push_back({found_[i].a, found_[i].b, found_[i].key, true});
            ++i;
        } else if (i == found_.size() || pairs_[j].key < found_[i].key) {
            if (pairs_[j].announced) out.push_back({pairs_[j].a, pairs_[j].b, pairs_[j].key, false});
            ++j;
        } else {
            found_[i].announced = pairs_[j].announced;
            ++i;
            ++j;
        }
    }
    // The new list becomes the reference for the next call, and the old one lends its storage to
    // found_.
    pairs_.swap(found_);
}

bool TriggerTracker::Announce(uint64_t key)
{
    // Pairs compare by key alone, so the null colliders in the probe do not matter.
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), Pair{key, nullptr, nullptr, false});
    if (it == pairs_.end() || it->key != key) return false;
    it->announced = true;
    return true;
}

void TriggerTracker::Forget(const Collider& c, std::vector<Collider*>& partners)
{
    // erase_if keeps the order of the remaining pairs, so pairs_ stays sorted for Announce and
    // Update.
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        if (p.announced) partners.push_back(p.a == &c ? p.b : p.a);
        return true;
    });
}
