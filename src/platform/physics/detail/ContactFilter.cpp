/*
 * Answers Box2D whether two fixtures may make a contact, from a symmetric matrix of layer bits and
 * a map of collider pairs to ignore. A pair is stored once under an order-free key of its world
 * ids, and each collider's link counts the pairs naming it, so map and counts have to change
 * together. Changing a rule here does not touch contacts that exist already; the caller refilters
 * the fixtures for that.
 */
#include "platform/physics/detail/ContactFilter.hpp"

#include "platform/core/LayerMask.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/FixtureLink.hpp"

namespace {
bool InRange(int layer) { return layer >= 0 && layer < ContactFilter::kLayers; }
} // namespace

ContactFilter::ContactFilter()
{
    rows_.fill(~0u);
    int trigger = Layers::NameToLayer("Trigger");
    // Solid fixtures on this layer touch no layer of the table: its row is cleared here and its
    // bit in the rows below, which keeps the matrix symmetric.
    rows_[trigger] = 0;
    for (auto& row : rows_) row &= ~(1u << trigger);
}

bool ContactFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb)
{
    const Collider* a = ColliderOf(*fa);
    const Collider* b = ColliderOf(*fb);
    if (a == b) return false;
    // Trigger contacts only tell TriggerTracker where to look; layers do not filter them.
    if (fa->IsSensor() || fb->IsSensor()) return ignored_.empty() || !IsIgnored(*a, *b);
    if (!LayersCollide(a->gameObject().layer(), b->gameObject().layer())) return false;
    return ignored_.empty() || !IsIgnored(*a, *b);
}

bool ContactFilter::LayersCollide(int a, int b) const
{
    // Layers outside the table collide with everything.
    if (!InRange(a) || !InRange(b)) return true;
    // One row is enough because SetLayersCollide writes both; with row a at binary 101, layer 2
    // collides and layer 1 does not.
    return (rows_[a] >> b) & 1u;
}

bool ContactFilter::SetLayersCollide(int a, int b, bool collide)
{
    if (!InRange(a) || !InRange(b)) return false;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
    return true;
}

bool ContactFilter::IsIgnored(const Collider& a, const Collider& b) const
{
    const FixtureLink& la = a.physicsLink();
    const FixtureLink& lb = b.physicsLink();
    // A pair raises both counts, so a zero on either side rules it out without a lookup.
    if (la.ignoreCount == 0 || lb.ignoreCount == 0) return false;
    return ignored_.count(PairKey(la.id, lb.id)) > 0;
}

void ContactFilter::SetIgnored(Collider& a, Collider& b, bool ignore)
{
    if (&a == &b) return;
    uint64_t key = PairKey(a.physicsLink().id, b.physicsLink().id);
    auto it = ignored_.find(key);
    if (ignore && it == ignored_.end()) {
        ignored_.emplace(key, std::make_pair(&a, &b));
        a.physicsLink().ignoreCount++;
        b.physicsLink().ignoreCount++;
    } else if (!ignore && it != ignored_.end()) {
        ignored_.erase(it);
        a.physicsLink().ignoreCount--;
        b.physicsLink().ignoreCount--;
    }
}

void ContactFilter::Forget(Collider& c)
{
    if (c.physicsLink().ignoreCount == 0) return;
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        auto [a, b] = it->second;
        if (a != &c && b != &c) {
            ++it;
            continue;
        }
        a->physicsLink().ignoreCount--;
        b->physicsLink().ignoreCount--;
        it = ignored_.erase(it);
    }
}
