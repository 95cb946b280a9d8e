/*
 * Works out which trigger pairs overlap after a step and reports what changed since the previous
 * one. Update collects pairs into found_ from the known pairs, contacts, joints and broad-phase
 * queries; these sources can name the same pair more than once, so it sorts by key and drops
 * repeats. Diff then compares found_ with pairs_, emits the events and swaps the two lists. An
 * enter event is provisional until Announce marks its pair, and a pair without that mark goes away
 * with no leave event.
 */
#include "platform/physics/detail/TriggerTracker.hpp"

#include <algorithm>

#include "platform/physics/Collider.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/ContactFilter.hpp"
#include "platform/physics/detail/FixtureLink.hpp"
#include "platform/physics/detail/ShapeOverlap.hpp"

namespace {
// Whether two fixtures make a trigger pair now; the sensor is tested first.
bool Overlap(const ContactFilter& filter, const b2Fixture& a, int childA, const b2Fixture& b, int childB)
{
    if (!a.IsSensor() && !b.IsSensor()) return false;
    const b2Body* bodyA = a.GetBody();
    const b2Body* bodyB = b.GetBody();
    if (bodyA == bodyB) return false;
    if (bodyA->GetType() == b2_staticBody && bodyB->GetType() == b2_staticBody) return false;
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    if (ca == cb || filter.IsIgnored(*ca, *cb)) return false;
    return a.IsSensor() ? ShapeOverlap::Test(a, childA, b, childB) : ShapeOverlap::Test(b, childB, a, childA);
}

// Broad-phase candidates of one fixture.
struct Candidates {
    const b2BroadPhase& broadPhase;
    const ContactFilter& filter;
    b2Fixture& fixture;
    std::vector<b2Fixture*>& hits;

    bool QueryCallback(int32 proxyId)
    {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        if (Overlap(filter, fixture, 0, *proxy->fixture, proxy->childIndex)) hits.push_back(proxy->fixture);
        // True keeps the tree query going; false would end it at this candidate.
        return true;
    }
};
} // namespace

void TriggerTracker::Placed(Collider& c) { placed_.emplace_back(&c); }

void TriggerTracker::Found(Collider& a, Collider& b)
{
    const uint32_t idA = a.physicsLink().id, idB = b.physicsLink().id;
    const bool lowFirst = idA < idB;
    // The lower id becomes a, so a pair met from either side is stored alike: ids 7 and 3 make
    // collider 3 the a. The announced mark starts false and Diff copies the old one over.
    found_.push_back({PairKey(idA, idB), lowFirst ? &a : &b, lowFirst ? &b : &a, false});
}

void TriggerTracker::Query(const b2World& world, const ContactFilter& filter, b2Fixture& f)
{
    static thread_local std::vector<b2Fixture*> hits;
    hits.clear();
    const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
    Candidates query{bp, filter, f, hits};
    bp.Query(&query, f.GetAABB(0));
    for (b2Fixture* other : hits) Found(*ColliderOf(f), *ColliderOf(*other));
}

void TriggerTracker::FromContacts(const ContactFilter& filter, const b2Body& body)
{
    // A contact exists as soon as the enlarged boxes meet, so Overlap still has to test the
    // shapes. Contacts hang on both bodies' lists, and a pair of two moving bodies is therefore
    // found twice.
    for (const b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        const b2Contact& c = *e->contact;
        b2Fixture& a = *const_cast<b2Contact&>(c).GetFixtureA();
        b2Fixture& b = *const_cast<b2Contact&>(c).GetFixtureB();
        if (Overlap(filter, a, c.GetChildIndexA(), b, c.GetChildIndexB())) Found(*ColliderOf(a), *ColliderOf(b));
    }
}

void TriggerTracker::FromJoints(const ContactFilter& filter, const b2Body& body)
{
    for (const b2JointEdge* j = body.GetJointList(); j; j = j->next) {
        // Bodies whose joint lets them collide get ordinary contacts, which FromContacts reads.
        if (j->joint->GetCollideConnected()) continue;
        for (b2Fixture* a = const_cast<b2Body&>(body).GetFixtureList(); a; a = a->GetNext())
            for (b2Fixture* b = j->other->GetFixtureList(); b; b = b->GetNext())
                if (Overlap(filter, *a, 0, *b, 0)) Found(*ColliderOf(*a), *ColliderOf(*b));
    }
}

void TriggerTracker::StillOverlapping(const ContactFilter& filter)
{
    // Pairs of sleeping bodies have no awake contact to be found by. A pair
    // with an awake dynamic body is found again through its contacts and
    // joints, which hold every fixture whose box meets one of its own; one
    // where neither body was awake and neither collider placed is as it was.
    for (const Pair& p : pairs_) {
        const FixtureLink& la = p.a->physicsLink();
        const FixtureLink& lb = p.b->physicsLink();
        if (In(movingDynamic_, la.body) || In(movingDynamic_, lb.body)) continue;
        if (!In(moving_, la.body) && !In(moving_, lb.body) && !In(placedNow_, p.a) && !In(placedNow_, p.b)) {
            found_.push_back({p.key, p.a, p.b, false});
            continue;
        }
        // Left here are pairs with an awake kinematic body or a placed collider, such as a
        // kinematic sensor sliding off a static shape. They are tested directly, and a collider
        // without fixtures loses its pair because the loops find nothing.
        bool overlap = false;
        for (const b2Fixture* fa : la.fixtures)
            for (const b2Fixture* fb : lb.fixtures)
                overlap = overlap || Overlap(filter, *fa, 0, *fb, 0);
        if (overlap) found_.push_back({p.key, p.a, p.b, false});
    }
}

bool TriggerTracker::In(const std::vector<const void*>& sorted, const void* p)
{
    // Null is refused first: a bare collider has no body, and a placed collider since destroyed
    // leaves a null in the list that would otherwise match.
    return p && std::binary_search(sorted.begin(), sorted.end(), p);
}

bool TriggerTracker::MovedSinceLastLook(const b2Body& body)
{
    Seen& seen = seen_[&body];
    const b2Transform& now = body.GetTransform();
    // Still means looked at in the step just before and exactly the same transform since. A body
    // last seen in step 5 and met again in step 8 counts as moved even if its position is equal,
    // since arrivals in between were not looked for.
    const bool still = seen.step != 0 && seen.step + 1 == step_ && seen.at.p == now.p && seen.at.q.s == now.q.s &&
                       seen.at.q.c == now.q.c;
    seen = {now, step_};
    return !still;
}

void TriggerTracker::Update(const b2World& world, const ContactFilter& filter, const std::vector<b2Body*>& moving,
                            std::vector<Event>& out)
{
    // Counted up before use, so the first update is step 1 and 0 stays free to mean never seen.
    ++step_;
    found_.clear();
    moving_.assign(moving.begin(), moving.end());
    movingDynamic_.clear();
    for (const b2Body* body : moving)
        if (body->GetType() == b2_dynamicBody) movingDynamic_.push_back(body);
    placedNow_.clear();
    for (const Ref<Collider>& r : placed_) placedNow_.push_back(r.get());
    // In searches by halves, so the lists must be sorted before StillOverlapping runs.
    for (auto* list : {&moving_, &movingDynamic_, &placedNow_}) std::sort(list->begin(), list->end());
    StillOverlapping(filter);
    for (const b2Body* body : moving) {
        FromContacts(filter, *body);
        // Box2D makes no contact between a kinematic body and a static or
        // kinematic one, nor between jointed bodies that do not collide.
        if (body->GetType() == b2_kinematicBody && MovedSinceLastLook(*body))
            for (b2Fixture* f = const_cast<b2Body*>(body)->GetFixtureList(); f; f = f->GetNext()) Query(world, filter, *f);
        FromJoints(filter, *body);
    }
    for (const Ref<Collider>& r : placed_)
        if (Collider* c = r.get(); c && c->IsInWorld())
            for (b2Fixture* f : c->physicsLink().fixtures) Query(world, filter, *f);
    placed_.clear();
    // unique removes only neighbouring repeats, and Diff and Announce rely on the key order too.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 found_.end());
    Diff(out);
}

void TriggerTracker::Diff(std::vector<Event>& out)
{
    // Walk both sorted lists: only in found_ entered, only in pairs_ left.
    size_t i = 0, j = 0;
    // With keys 2, 5, 9 in pairs_ and 5, 7 in found_, this gives leave 2, nothing for 5, enter 7,
    // leave 9, provided 2 and 9 were announced.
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
    // found_ now holds the old pairs until the next update clears it, and both buffers are reused.
    pairs_.swap(found_);
}

bool TriggerTracker::Announce(uint64_t key)
{
    // Pairs compare by key alone, so the null colliders in the probe are not read.
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), Pair{key, nullptr, nullptr, false});
    if (it == pairs_.end() || it->key != key) return false;
    it->announced = true;
    return true;
}

// A later body may be allocated at the same address and would inherit this one's history.
void TriggerTracker::ForgetBody(const b2Body& body) { seen_.erase(&body); }

void TriggerTracker::Forget(const Collider& c, std::vector<Collider*>& partners)
{
    // Pairs hold plain pointers, so a collider must be forgotten before it is freed. Erasing keeps
    // the remaining pairs in key order.
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        if (p.announced) partners.push_back(p.a == &c ? p.b : p.a);
        return true;
    });
}
