/*
 * Counts the touching fixture pairs of two solid colliders and records an event when that count
 * leaves zero. Box2D also calls EndContact when a touching fixture is destroyed, so the colliders
 * and their ids must still be valid at that point.
 */
#include "platform/physics/detail/ContactListener.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/FixtureLink.hpp"

namespace {
uint64_t KeyOf(const b2Contact& c)
{
    return PairKey(ColliderOf(*c.GetFixtureA())->physicsLink().id, ColliderOf(*c.GetFixtureB())->physicsLink().id);
}
} // namespace

namespace {
bool IsTriggerContact(const b2Contact& c) { return c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor(); }
} // namespace

void ContactListener::BeginContact(b2Contact* contact)
{
    if (IsTriggerContact(*contact)) return;
    // When a box touches two fixtures of one collider the count goes to 1, then 2, and the second
    // adds no event; it has to fall back to 0 before the pair is reported again.
    if (++touching_[KeyOf(*contact)] > 1) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    Event e;
    e.a = ColliderOf(*fa);
    e.b = ColliderOf(*fb);
    e.normal = ToVector2(wm.normal);
    e.velocityA = ToVector2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = ToVector2(fb->GetBody()->GetLinearVelocity());
    for (int i = 0; i < contact->GetManifold()->pointCount; ++i) e.points.push_back(ToVector2(wm.points[i]));
    events_.push_back(std::move(e));
}

void ContactListener::EndContact(b2Contact* contact)
{
    if (IsTriggerContact(*contact)) return;
    auto it = touching_.find(KeyOf(*contact));
    if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

void ContactListener::TakeEvents(std::vector<Event>& out)
{
    out.clear();
    out.swap(events_);
}
