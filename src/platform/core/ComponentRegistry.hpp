#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

// Makes components by type name for scene files and templates. Each module
// registers its types in one function (RegisterPhysicsComponents, ...), which
// the game calls at start-up, so nothing depends on static initialisers.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register()
    {
        Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    static void Register(const std::string& typeName, Factory factory);
    // Null for an unknown name.
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
    static std::vector<std::string> Names();
};
