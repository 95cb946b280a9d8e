#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Transform.hpp"

class Engine;

// An entity of the running scene: name, tag, layer, active flag, transform
// and its components. Created and destroyed only through the Engine.
class SceneObject final : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    // The id a scene file gave the object ("" for objects made at run time).
    std::string id;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }

    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and re-parenting, since every behaviour
    // asks it several times a frame.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating stops the object's updates and sequences and calls OnDisable.
    void SetActive(bool active);

    // Queued for destruction at the end of this frame.
    bool IsDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const
    {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Searches this object, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children()) {
            const SceneObject& child = c->gameObject();
            if (!includeInactive && !child.activeSelf()) continue;
            if (T* t = child.GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AddComponent(std::move(c));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A child object by name (direct children only).
    SceneObject* FindChild(std::string_view childName) const;

private:
    // A component as T, or null. A final class has no subclasses, so its exact
    // type decides and the much slower cast through the hierarchy is not needed;
    // the UI asks for such components on every node of every frame.
    template <class T>
    static T* As(Component* c)
    {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    friend class Engine;
    friend class Transform;
    // Works out activeInHierarchy_ again for this object and everything under it.
    void RefreshActiveInHierarchy();

    Engine& engine_;
    Transform transform_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    bool staged_ = false; // built by a load that has not finished
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* ResolveRefTarget(SceneObject* obj)
{
    if constexpr (std::is_same_v<T, SceneObject>) {
        return obj;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return nullptr; // transforms are reached through their object
    } else {
        return obj ? obj->GetComponent<T>() : nullptr;
    }
}
