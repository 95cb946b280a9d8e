/*
 * Links a component to its owner: transform and engine are reached through it, and enabled changes
 * are reported to the engine.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool e)
{
    // Setting the same value again must not notify the engine twice.
    if (enabled_ == e) return;
    enabled_ = e;
    if (owner_) owner_->engine().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const
{
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy() && !owner_->IsDestroying();
}

SceneObject* OwnerOf(const Object* o)
{
    // Both casts yield null for a null pointer, so null in gives null out.
    if (auto* s = dynamic_cast<const SceneObject*>(o)) return const_cast<SceneObject*>(s);
    if (auto* c = dynamic_cast<const Component*>(o)) return &c->gameObject();
    return nullptr;
}
