#pragma once
#include <string>

#include "platform/core/FieldVisitor.hpp"
#include "platform/core/Object.hpp"

class SceneObject;
class Transform;
class Engine;

// Declares a component's type name, used by scene files and the dump.
#define SNW_COMPONENT(Type)                                    \
public:                                                        \
    static constexpr const char* kTypeName = #Type;            \
    const char* TypeName() const override { return kTypeName; } \
                                                               \
private:

// Something attached to a scene object. Engine components (colliders,
// renderers) use the four lifecycle hooks below; game logic derives from
// Behaviour, which adds the per-frame ones.
class Component : public Object {
public:
    ~Component() override = default;

    virtual const char* TypeName() const = 0;
    // The scene-settable fields, each listed once.
    virtual void Fields([[maybe_unused]] FieldVisitor& v) {}

    // Asked by the scene loader once every field of a file is set: what the
    // component cannot work without ("field 'flag': ..."), or "" when nothing
    // is missing. A non-empty answer stops the load.
    virtual std::string MissingFields() const { return ""; }

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    // Calls OnEnable / OnDisable when the change takes effect on an active object.
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Hooks are called by the engine only.
    // Once, when the component exists on an active object and its fields are set.
    // May create, find and destroy objects.
    virtual void OnCreate() {}
    // Each time it becomes active and enabled (after OnCreate the first time).
    virtual void OnEnable() {}
    // Each time it stops being active and enabled, also just before destruction.
    virtual void OnDisable() {}
    // Once, at the end of the frame in which it or its object was destroyed.
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // OnCreate has run
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not
    bool destroyed_ = false;   // queued for destruction
};
