/*
 * Keeps an object's layer, active state and components, and tells the engine when they change.
 * activeInHierarchy_ is a cached value that combines the object's own flag with its parent's
 * cached one, so a change is pushed down the tree from parent to child.
 */
#include "platform/core/SceneObject.hpp"

#include "platform/core/Engine.hpp"

SceneObject::SceneObject(Engine& engine, std::string n) : name(std::move(n)), engine_(engine), transform_(*this) {}

SceneObject::~SceneObject()
{
    MarkDestroyed();
    for (auto& c : components_) c.reset();
}

void SceneObject::SetLayer(int layer)
{
    if (layer_ == layer) return;
    layer_ = layer;
    engine_.NotifyLayerChanged(*this);
}

void SceneObject::RefreshActiveInHierarchy()
{
    const Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return; // the children are already right
    activeInHierarchy_ = now;
    for (Transform* c : transform_.children()) c->gameObject().RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    // Under an inactive parent the flag is stored but the effective state stays false, so the
    // engine is not told.
    bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (parentActive) engine_.OnActiveChanged(*this, active);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> c)
{
    // The owner must be set before the engine's callback sees the component.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_.OnComponentAdded(*this, ref);
    return ref;
}

SceneObject* SceneObject::FindChild(std::string_view childName) const
{
    for (Transform* c : transform_.children())
        if (c->gameObject().name == childName) return &c->gameObject();
    return nullptr;
}
