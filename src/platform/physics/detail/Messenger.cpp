/*
 * Passes each callback to the active Behaviours on the collider's own object first, then to those
 * on its body's object. A trigger call tells both colliders' sides, while ContactBegin tells only
 * the side of own.
 */
#include "platform/physics/detail/Messenger.hpp"

#include "platform/core/Behaviour.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/detail/FixtureLink.hpp"

namespace {
template <class Call>
void ToObject(SceneObject& obj, Call&& call)
{
    // By index: a callback may add components.
    for (size_t i = 0; i < obj.components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(obj.components()[i].get()); b && b->isActiveAndEnabled()) call(*b);
}

template <class Call>
void ToBehaviours(Collider& own, Call&& call)
{
    SceneObject& obj = own.gameObject();
    RigidBody* rb = own.physicsLink().rigidBody;
    // Looked up before any callback runs, so a callback that changes own's body does not change
    // who is told.
    SceneObject* bodyObj = rb ? &rb->gameObject() : nullptr;
    ToObject(obj, call);
    // A collider on the same object as its body would otherwise have its Behaviours called twice.
    if (bodyObj && bodyObj != &obj) ToObject(*bodyObj, call);
}
} // namespace

void Messenger::ContactBegin(Collider& own, const Collision& collision)
{
    ToBehaviours(own, [&](Behaviour& b) { b.OnContactBegin(collision); });
}

void Messenger::TriggerEnter(Collider& a, Collider& b)
{
    ToBehaviours(a, [&](Behaviour& x) { x.OnTriggerEnter(b); });
    ToBehaviours(b, [&](Behaviour& x) { x.OnTriggerEnter(a); });
}

void Messenger::TriggerLeave(Collider& a, Collider& b)
{
    ToBehaviours(a, [&](Behaviour& x) { x.OnTriggerLeave(b); });
    ToBehaviours(b, [&](Behaviour& x) { x.OnTriggerLeave(a); });
}
