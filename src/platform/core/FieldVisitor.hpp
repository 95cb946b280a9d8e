/*
 * Presents fields to a visitor by name and type, so that one list of fields can be both read and
 * written. A call v(name, value) picks its route at compile time: an enum travels as an int, a
 * reference, reference list or asset handle is wrapped in a slot, and other types go straight to
 * the matching Visit. Slots put a plain virtual interface over the templated field types, since
 * virtual functions cannot be templates. A slot refers to the field and lives for one call, so a
 * visitor must not keep its address.
 */
#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/AssetHandle.hpp"
#include "platform/core/Colour.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"

class SceneObject;
class Component;

// A reference field seen without its type: scene files assign it an object,
// the dump reads its target.
class RefSlot {
public:
    virtual ~RefSlot() = default;
    // False when the object lacks the component the field needs.
    virtual bool Assign(SceneObject* target) = 0;
    virtual SceneObject* Target() const = 0;
    virtual const char* Wants() const = 0;
};

// Refilled by Clear and then one Append per entry; without Clear the new entries follow the old
// ones.
class RefListSlot {
public:
    virtual ~RefListSlot() = default;
    virtual void Clear() = 0;
    virtual bool Append(SceneObject* target) = 0;
    virtual std::vector<SceneObject*> Targets() const = 0;
    virtual const char* Wants() const = 0;
};

class AssetSlot {
public:
    virtual ~AssetSlot() = default;
    virtual bool Set(const std::string& name) = 0;
    virtual const std::string& Name() const = 0;
};

// Each behaviour lists its scene-settable fields once, in Fields(v):
//     v("moveSpeed", moveSpeed); v("checkpoint", checkpoint);
// The same list serves scene files, templates, the dump and tools.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(const char* name, bool& v) = 0;
    virtual void Visit(const char* name, int& v) = 0;
    virtual void Visit(const char* name, float& v) = 0;
    virtual void Visit(const char* name, std::string& v) = 0;
    virtual void Visit(const char* name, Vector2& v) = 0;
    virtual void Visit(const char* name, Vector3& v) = 0;
    virtual void Visit(const char* name, Colour& v) = 0;
    virtual void Visit(const char* name, LayerMask& v) = 0;
    virtual void Visit(const char* name, std::vector<std::string>& v) = 0;
    virtual void Visit(const char* name, std::vector<float>& v) = 0;
    // Points (waypoints); a visitor without its own form sees them as x, y, z, x, y, z...
    virtual void Visit(const char* name, std::vector<Vector3>& v);
    virtual void Visit(const char* name, RefSlot& v) = 0;
    virtual void Visit(const char* name, RefListSlot& v) = 0;
    virtual void Visit(const char* name, AssetSlot& v) = 0;

    template <class T>
    void operator()(const char* name, T& value);

private:
    template <class T>
    struct RefSlotOf;
    template <class T>
    struct RefListSlotOf;
    template <class T>
    struct AssetSlotOf;
};

// These traits sort field types at compile time and expose the inner type as Target: a vector of
// Ref matches IsRefList, while a vector of float matches none and goes to its plain Visit.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<AssetHandle<T>> : std::true_type {
    using Target = T;
};

// Resolves a scene object to the referenced type: the object itself or its first T.
template <class T>
T* ResolveRefTarget(SceneObject* obj);
SceneObject* OwnerOf(const Object* o);

template <class T>
struct FieldVisitor::RefSlotOf final : RefSlot {
    Ref<T>& ref;
    explicit RefSlotOf(Ref<T>& r) : ref(r) {}
    bool Assign(SceneObject* target) override
    {
        // A null target clears the field and counts as success; only an object without a T fails.
        if (!target) {
            ref = nullptr;
            return true;
        }
        T* t = ResolveRefTarget<T>(target);
        // Stored even when null, so a failed Assign clears the field rather than keeping the old
        // target.
        ref = t;
        return t != nullptr;
    }
    SceneObject* Target() const override { return ref ? OwnerOf(ref.get()) : nullptr; }
    // The text of typeid names differs between compilers, so it must not be stored or compared.
    const char* Wants() const override { return typeid(T).name(); }
};

template <class T>
struct FieldVisitor::RefListSlotOf final : RefListSlot {
    std::vector<Ref<T>>& list;
    explicit RefListSlotOf(std::vector<Ref<T>>& l) : list(l) {}
    void Clear() override { list.clear(); }
    bool Append(SceneObject* target) override
    {
        // An entry that does not resolve is appended as null, so positions still match the source:
        // A, null, B give three entries even if A has no T. Only such an unsuited object returns
        // false.
        T* t = target ? ResolveRefTarget<T>(target) : nullptr;
        list.emplace_back(t);
        return !target || t;
    }
    std::vector<SceneObject*> Targets() const override
    {
        std::vector<SceneObject*> out;
        for (auto& r : list) out.push_back(r ? OwnerOf(r.get()) : nullptr);
        return out;
    }
    const char* Wants() const override { return typeid(T).name(); }
};

template <class T>
struct FieldVisitor::AssetSlotOf final : AssetSlot {
    AssetHandle<T>& handle;
    explicit AssetSlotOf(AssetHandle<T>& h) : handle(h) {}
    bool Set(const std::string& name) override { return handle.Set(name); }
    const std::string& Name() const override { return handle.name; }
};

template <class T>
void FieldVisitor::operator()(const char* name, T& value)
{
    // The enum goes through an int copy that is written back after the visit, so a visitor that
    // changes v changes the field, and one that only reads leaves it as it was.
    if constexpr (std::is_enum_v<T>) {
        int v = static_cast<int>(value);
        Visit(name, v);
        value = static_cast<T>(v);
    } else if constexpr (IsRef<T>::value) {
        RefSlotOf<typename IsRef<T>::Target> slot(value);
        Visit(name, static_cast<RefSlot&>(slot));
    } else if constexpr (IsRefList<T>::value) {
        RefListSlotOf<typename IsRefList<T>::Target> slot(value);
        Visit(name, static_cast<RefListSlot&>(slot));
    } else if constexpr (IsAsset<T>::value) {
        AssetSlotOf<typename IsAsset<T>::Target> slot(value);
        Visit(name, static_cast<AssetSlot&>(slot));
    } else {
        // Visit takes non-const references, so the type must match an overload exactly; a double
        // field does not compile.
        Visit(name, value);
    }
}
