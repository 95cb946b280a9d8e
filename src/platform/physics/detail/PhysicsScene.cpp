/*
 * Keeps a Box2D world in line with the scene's bodies and colliders, steps it and sends the
 * results back. A collider's fixtures sit on the nearest body up its parents, or on a static body
 * made for it alone, and are detached and attached again when that changes. A step pushes settings
 * and moved transforms in, runs Box2D, writes poses back and delivers callbacks last, when the
 * world may change again. bodies_, b2Bodies_ and awake_ share one index, so the first two must
 * grow and shrink together.
 */
#include "platform/physics/detail/PhysicsScene.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/BodyLink.hpp"
#include "platform/physics/detail/FixtureLink.hpp"
#include "platform/physics/detail/Messenger.hpp"
#include "platform/physics/detail/ShapeBuilder.hpp"

namespace {
// The body a collider on `t` rides on: its object's, else the nearest up its parents.
RigidBody* NearestBody(const Transform& t)
{
    // A RigidBody whose Box2D body is not made yet, or already taken down, is passed over and the
    // search goes on upward.
    for (const Transform* x = &t; x; x = x->parent())
        if (RigidBody* rb = x->gameObject().GetComponent<RigidBody>(); rb && rb->physicsLink().body) return rb;
    return nullptr;
}

int ProxyOf(const b2Fixture& f)
{
    // Relies on fixtures and proxies having the same length and order; -1 means the fixture is not
    // in the query grid.
    const FixtureLink& link = ColliderOf(f)->physicsLink();
    for (size_t i = 0; i < link.fixtures.size(); ++i)
        if (link.fixtures[i] == &f) return link.proxies[i];
    return -1;
}

// Wakes the body of each fixture whose broad-phase box meets the queried one. Boxes may overlap
// where shapes do not, so a near neighbour can be woken too; returning true keeps the query going.
struct Waker {
    const b2BroadPhase& broadPhase;
    bool QueryCallback(int32 proxyId)
    {
        static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId))->fixture->GetBody()->SetAwake(true);
        return true;
    }
};
} // namespace

PhysicsScene::PhysicsScene(b2Vec2 gravity) : world_(gravity), joints_(world_)
{
    world_.SetContactFilter(&filter_);
    world_.SetContactListener(&contacts_);
    // Box2D would zero the force of every body after each step; only those given one are.
    world_.SetAutoClearForces(false);
}

// --- colliders ----------------------------------------------------------------

void PhysicsScene::Number(Collider& c)
{
    // The id stays when the collider leaves the world, so ignored pairs keyed by it still hold
    // when it comes back.
    if (c.physicsLink().id == 0) c.physicsLink().id = nextId_++;
}

// Box2D cannot create bodies or fixtures while it steps, so a collider enabled then waits for
// AddWaitingColliders. Otherwise it is numbered before it gets fixtures, because contact pairs are
// keyed by the id.
void PhysicsScene::AddCollider(Collider& c)
{
    if (world_.IsLocked()) {
        waitingColliders_.emplace_back(&c);
        return;
    }
    FixtureLink& link = c.physicsLink();
    if (link.inWorld) return;
    Number(c);
    Attach(c);
    link.inWorld = true;
    moves_.AddCollider(c);
}

// Takes the fixtures out first and tells the trigger partners afterwards, so the callbacks already
// find the collider out of the world. The link's rigidBody outlasts the fixtures because leave
// messages also go to the object of the body it rode on.
void PhysicsScene::RemoveCollider(Collider& c, bool sendLeave)
{
    std::erase_if(waitingColliders_, [&](const Ref<Collider>& w) { return w.get() == &c; });
    FixtureLink& link = c.physicsLink();
    if (!link.inWorld) return;
    assert(!world_.IsLocked() && "no game code runs inside Box2D's step");
    Detach(c);
    link.inWorld = false;
    moves_.RemoveCollider(c);
    std::vector<Collider*> partners;
    triggers_.Forget(c, partners);
    if (sendLeave)
        for (Collider* p : partners) Messenger::TriggerLeave(c, *p);
    if (!link.inWorld) link.rigidBody = nullptr; // unless a callback put it back
}

// Makes the fixtures anew without forgetting the trigger pairs, so no leave is sent from here.
void PhysicsScene::RebuildCollider(Collider& c)
{
    if (!c.physicsLink().inWorld) return;
    Detach(c);
    Attach(c);
}

// Drops the raw pointers that outlive RemoveCollider: ignored pairs survive a collider's leaving
// the world, but not its end.
void PhysicsScene::ForgetCollider(Collider& c)
{
    std::erase(bare_, &c);
    std::erase_if(waitingColliders_, [&](const Ref<Collider>& w) { return w.get() == &c; });
    filter_.Forget(c);
}

// Expects a detached collider. Picks the body, builds the fixtures on it, enters the solid ones in
// the query grid and reports the new place to the trigger tracker.
void PhysicsScene::Attach(Collider& c)
{
    FixtureLink& link = c.physicsLink();
    RigidBody* rb = NearestBody(c.transform());
    // Without a RigidBody the placement is taken against the collider's own transform, since the
    // static body made below already carries its position and rotation.
    Placement where = Placement::Relative(c.transform(), rb ? rb->transform() : c.transform());
    if (rb) {
        link.body = rb->physicsLink().body;
        link.ownsBody = false;
    } else {
        b2BodyDef def; // static
        def.position = ToB2(c.transform().position().xy());
        def.angle = c.transform().rotation() * Mathf::Deg2Rad;
        link.body = world_.CreateBody(&def);
        link.ownsBody = true;
    }
    link.rigidBody = rb;
    link.built = where;
    if (!ShapeBuilder::Build(c, *link.body, where, link.fixtures) && !link.warnedNoArea) {
        link.warnedNoArea = true;
        Log::Warning(std::string(c.TypeName()) + " on '" + c.gameObject().name +
                     "': the shape has no usable area; what is missing does not collide");
    }
    if (link.fixtures.empty()) {
        KeepBare(c);
        return;
    }
    link.warnedNoArea = false;
    // Triggers get -1 rather than no entry, so that proxies[i] keeps belonging to fixtures[i].
    for (b2Fixture* f : link.fixtures) link.proxies.push_back(f->IsSensor() ? -1 : grid_.Add(*f));
    triggers_.Placed(c);
    if (rb) {
        rb->ApplyMass();
        link.body->SetAwake(true);
    } else {
        WakeTouching(*link.body);
    }
}

void PhysicsScene::KeepBare(Collider& c)
{
    // Nothing to ride on: a body with no fixture of ours is not ours to keep
    // pointing at, since a body is found out by its fixtures when it goes.
    FixtureLink& link = c.physicsLink();
    if (link.ownsBody) world_.DestroyBody(link.body);
    link.body = nullptr;
    link.ownsBody = false;
    // The link keeps its rigidBody, by which RemoveBody finds bare riders that have no fixture on
    // the body.
    bare_.push_back(&c);
}

// Undoes Attach but leaves inWorld, rigidBody and the trigger pairs alone, so that Attach can
// follow directly. A second call finds no body and does nothing more.
void PhysicsScene::Detach(Collider& c)
{
    FixtureLink& link = c.physicsLink();
    std::erase(bare_, &c);
    if (!link.body) return;
    // The grid entries go before the fixtures they were made from are destroyed.
    for (int p : link.proxies)
        if (p >= 0) grid_.Remove(p);
    link.proxies.clear();
    for (b2Fixture* f : link.fixtures) link.body->DestroyFixture(f);
    link.fixtures.clear();
    if (link.ownsBody) {
        WakeTouching(*link.body);
        world_.DestroyBody(link.body);
    } else if (link.rigidBody) {
        link.rigidBody->ApplyMass();
        link.body->SetAwake(true);
    }
    link.body = nullptr;
    link.ownsBody = false;
}

// --- bodies ---------------------------------------------------------------

void PhysicsScene::AddBody(RigidBody& rb)
{
    BodyLink& link = rb.physicsLink();
    if (link.body) return;
    b2BodyDef def;
    def.position = ToB2(rb.transform().position().xy());
    def.angle = rb.transform().rotation() * Mathf::Deg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    link.body = world_.CreateBody(&def);
    // The fields last pushed belonged to an earlier body, so they are forgotten before
    // ApplySettings compares against them.
    rb.NewBody();
    rb.ApplySettings();
    bodies_.push_back(&rb);
    b2Bodies_.push_back(link.body);
    moves_.SetBody(rb.gameObject(), &rb);
    // The link already holds the new body, so NearestBody now finds it for the colliders at and
    // below this object.
    HandOver(rb.transform());
    rb.ApplyMass();
    // An impulse changes velocity by the inverse mass, so what was pending waits until the riders'
    // shapes and the mass are in place.
    rb.ApplyPending();
    joints_.TryWaiting();
}

// Lists the riders, takes their fixtures off, then lets the body go. With handOver, riders still
// enabled attach to the next body up or to static bodies and the others leave with messages;
// without it they leave silently.
void PhysicsScene::RemoveBody(RigidBody& rb, bool handOver)
{
    BodyLink& link = rb.physicsLink();
    b2Body* body = link.body;
    if (!body) return;
    std::vector<Collider*> riders;
    // A collider with several fixtures is listed once. The list must be complete before Detach
    // starts destroying the fixtures it is read from.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (Collider* c = ColliderOf(*f); std::find(riders.begin(), riders.end(), c) == riders.end()) riders.push_back(c);
    for (Collider* c : bare_)
        if (c->physicsLink().rigidBody == &rb) riders.push_back(c);
    link.body = nullptr; // NearestBody skips it from here on
    for (Collider* c : riders) Detach(*c);
    // Destroying a body also destroys its Box2D joints, so the keeper has to let go of them first.
    joints_.BodyLeaving(*body, handOver);
    triggers_.ForgetBody(*body);
    world_.DestroyBody(body);
    if (auto it = std::find(bodies_.begin(), bodies_.end(), &rb); it != bodies_.end()) {
        // The iterator's offset gives the index in both lists; it must be taken before bodies_
        // itself is changed.
        b2Bodies_.erase(b2Bodies_.begin() + (it - bodies_.begin()));
        bodies_.erase(it);
    }
    moves_.SetBody(rb.gameObject(), nullptr);
    std::erase(holding_, &rb);
    for (Collider* c : riders) {
        if (handOver && c->isActiveAndEnabled())
            Attach(*c);
        else
            RemoveCollider(*c, handOver);
    }
}

// Walks the subtree and moves just the colliders whose nearest body has changed; those under a
// body of their own further down stay where they are. Detach and Attach do not alter the tracker's
// lists, so the loop over them holds.
void PhysicsScene::HandOver(const Transform& t)
{
    if (MoveTracker::Entry* e = moves_.Find(t.gameObject()))
        for (Collider* c : e->colliders)
            if (NearestBody(c->transform()) != c->physicsLink().rigidBody) {
                Detach(*c);
                Attach(*c);
            }
    for (const Transform* child : t.children()) HandOver(*child);
}

// --- moves ----------------------------------------------------------------

void PhysicsScene::CatchUp()
{
    if (!moves_.HasMoves()) return;
    moves_.TakeMoves(moved_);
    for (const SceneObject* obj : moved_) {
        MoveTracker::Entry* e = moves_.Find(*obj);
        if (!e) continue;
        if (e->body) CatchUp(*e->body);
        for (Collider* c : e->colliders) CatchUp(*c);
    }
}

// Returns whether the body really moved. An equal pose is left alone, so that setting a transform
// to the value it has wakes nothing.
bool PhysicsScene::Teleport(b2Body& body, const Transform& t)
{
    b2Vec2 p = ToB2(t.position().xy());
    float angle = t.rotation() * Mathf::Deg2Rad;
    if (body.GetPosition() == p && body.GetAngle() == angle) return false;
    body.SetTransform(p, angle);
    Refresh(body);
    return true;
}

void PhysicsScene::Refresh(b2Body& body)
{
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (int p = ProxyOf(*f); p >= 0) grid_.Refresh(p);
}

void PhysicsScene::CatchUp(RigidBody& rb)
{
    b2Body& body = *rb.physicsLink().body;
    if (!Teleport(body, rb.transform())) return;
    // An awake kinematic or dynamic body wakes what it touches in Box2D's own step.
    if (body.GetType() == b2_staticBody) {
        WakeTouching(body);
        PlaceAgain(body);
    } else {
        body.SetAwake(true);
    }
}

// A new nearest body means new fixtures on it. A static body of the collider's own is moved along
// with its transform. Fixtures are also rebuilt when their placement changes, as when a child
// shifts against its body; if body and collider move 5 units together, the placement is equal and
// they stay.
void PhysicsScene::CatchUp(Collider& c)
{
    FixtureLink& link = c.physicsLink();
    RigidBody* rb = NearestBody(c.transform());
    if (rb != link.rigidBody) { // reparented onto or off a body
        Detach(c);
        Attach(c);
        return;
    }
    if (link.ownsBody && Teleport(*link.body, c.transform())) {
        WakeTouching(*link.body);
        PlaceAgain(*link.body);
    }
    if (Placement::Relative(c.transform(), rb ? rb->transform() : c.transform()) == link.built) return;
    Detach(c);
    Attach(c);
}

void PhysicsScene::WakeTouching(b2Body& body)
{
    // A sleeping body resting on a moved static or kinematic one would float.
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
    // The contact list names what touched at the old place; the query finds what lies at the new
    // one, for which no contact exists yet.
    const b2BroadPhase& bp = world_.GetContactManager().m_broadPhase;
    Waker waker{bp};
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) bp.Query(&waker, f->GetAABB(0));
}

void PhysicsScene::PlaceAgain(b2Body& body)
{
    // A kinematic body standing still does not look for what came to it.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) triggers_.Placed(*ColliderOf(*f));
}

void PhysicsScene::WriteBack()
{
    // Bodies that fell asleep in this step moved in it too; those asleep all through did not.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (i < awake_.size() && !awake_[i]) continue;
        RigidBody* rb = bodies_[i];
        b2Body& body = *rb->physicsLink().body;
        if (body.GetType() == b2_staticBody) continue;
        Refresh(body);
        Transform& t = rb->transform();
        Vector3 p = t.position();
        b2Vec2 bp = body.GetPosition();
        // Setting the transform would otherwise be noted as a move and teleport the body at the
        // next step.
        moves_.SetWritingBack(&rb->gameObject());
        const float degrees = body.GetAngle() * Mathf::Rad2Deg;
        // The transform is set only where it differs, and z is kept: at (3, 4, -2) with the body
        // at (5, 4) it becomes (5, 4, -2). A body with fixed rotation leaves the transform's angle
        // alone.
        const bool moved = p.x != bp.x || p.y != bp.y;
        const bool turned = !body.IsFixedRotation() && t.rotation() != degrees;
        if (moved && turned)
            t.SetPositionAndRotation({bp.x, bp.y, p.z}, degrees);
        else if (moved)
            t.SetPosition({bp.x, bp.y, p.z});
        else if (turned)
            t.SetRotation(degrees);
        moves_.SetWritingBack(nullptr);
    }
}

// --- layers ---------------------------------------------------------------

void PhysicsScene::Refilter(Collider& c)
{
    // Box2D drops the contacts at the next step but leaves sleeping bodies asleep, floating.
    for (b2Fixture* f : c.physicsLink().fixtures) f->Refilter();
    if (b2Body* body = c.physicsLink().body) {
        body->SetAwake(true);
        WakeTouching(*body);
    }
}

void PhysicsScene::LayerChanged(const SceneObject& obj)
{
    // The move tracker also serves as the index from an object to its colliders in the world.
    if (MoveTracker::Entry* e = moves_.Find(obj))
        for (Collider* c : e->colliders) Refilter(*c);
}

void PhysicsScene::RefilterLayers(int a, int b)
{
    // Collected first and without repeats, so a collider made of several fixtures is refiltered
    // once.
    std::vector<Collider*> affected;
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider* c = ColliderOf(*f);
            int layer = c->gameObject().layer();
            if ((layer == a || layer == b) && std::find(affected.begin(), affected.end(), c) == affected.end())
                affected.push_back(c);
        }
    for (Collider* c : affected) Refilter(*c);
}

void PhysicsScene::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    // The filter keys pairs by id, so both need one even if neither has been in the world yet.
    Number(a);
    Number(b);
    filter_.SetIgnored(a, b, ignore);
    Refilter(a);
    Refilter(b);
    // Neither collider has to move for the answer to change, so the trigger tracker is told to
    // look at both again.
    triggers_.Placed(a);
    triggers_.Placed(b);
}

// --- step -----------------------------------------------------------------

void PhysicsScene::Step(float dt)
{
    joints_.TryWaiting();
    // Settings come before CatchUp, which treats a static body differently from the others and so
    // needs the current body type.
    for (RigidBody* rb : bodies_) rb->ApplySettings();
    joints_.ApplySettings();
    CatchUp();
    NoteAwake();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    // Box2D's own clearing is switched off, so a force left in place here would act again in the
    // next step.
    ReleaseForces();
    NoteAwake();
    // Colliders that waited join before the trigger update, so their overlaps can be found in this
    // same step.
    AddWaitingColliders();
    WriteBack();
    triggerEvents_.clear();
    triggers_.Update(world_, filter_, moving_, triggerEvents_);
    // Both lists are emptied before any callback runs: moving_ holds raw body pointers, and awake_
    // goes by indexes that shift when a callback adds or removes a body.
    moving_.clear();
    awake_.clear();
    Deliver();
}

void PhysicsScene::ReleaseForces()
{
    std::vector<RigidBody*> given;
    // holding_ is empty before the calls, so a body listed from then on belongs to the next step.
    given.swap(holding_);
    for (RigidBody* rb : given) rb->ReleaseForces();
}

void PhysicsScene::NoteAwake()
{
    // Before the step and after it: a body may fall asleep in the step it moved in, or wake in it.
    awake_.resize(bodies_.size(), 0);
    for (size_t i = 0; i < b2Bodies_.size(); ++i) {
        b2Body* body = b2Bodies_[i];
        // The flag survives from the first call to the second, so a body awake before the step and
        // asleep after it stays marked and enters moving_ once.
        if (awake_[i] == 0 && body->IsAwake() && body->GetType() != b2_staticBody) {
            awake_[i] = 1;
            moving_.push_back(body);
        }
    }
}

void PhysicsScene::AddWaitingColliders()
{
    // A collider may have been destroyed or disabled while it waited; the Ref then gives null or
    // the check drops it.
    std::vector<Ref<Collider>> waiting;
    waiting.swap(waitingColliders_);
    for (auto& r : waiting)
        if (Collider* c = r.get(); c && c->isActiveAndEnabled()) AddCollider(*c);
}

void PhysicsScene::Deliver()
{
    contacts_.TakeEvents(contactEvents_);
    for (auto& e : contactEvents_) {
        // A callback may take either collider out of the world before the other hears.
        auto bothIn = [&e] { return e.a && e.b && e.a->IsInWorld() && e.b->IsInWorld(); };
        // Each side hears the other's velocity relative to its own and a normal pointing toward
        // itself. If a falls at (0, -5) onto a resting b, a is told (0, 5) and b is told (0, -5).
        if (bothIn()) Messenger::ContactBegin(*e.a, Collision{e.b.get(), e.a.get(), e.velocityB - e.velocityA, -e.normal, e.points});
        if (bothIn()) Messenger::ContactBegin(*e.b, Collision{e.a.get(), e.b.get(), e.velocityA - e.velocityB, e.normal, e.points});
    }
    for (auto& e : triggerEvents_) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        // A leave goes out as recorded. An enter asks Announce at the moment of delivery, after
        // the callbacks before it have run.
        if (!e.enter)
            Messenger::TriggerLeave(*a, *b);
        else if (triggers_.Announce(e.key))
            Messenger::TriggerEnter(*a, *b);
    }
}
