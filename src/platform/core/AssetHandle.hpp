#pragma once
#include <memory>
#include <string>

// A named asset (sprite, clip) loaded through T::Load(name), which logs and
// returns null for an unknown name. Scene files set it by name.
template <class T>
struct AssetHandle {
    std::string name;
    std::shared_ptr<const T> asset;

    AssetHandle() = default;
    explicit AssetHandle(std::string n) { Set(std::move(n)); }
    bool Set(std::string n)
    {
        name = std::move(n);
        asset = name.empty() ? nullptr : T::Load(name);
        return name.empty() || asset != nullptr;
    }
    const T* get() const { return asset.get(); }
    const T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};
