#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "triggers/TriggeredScript.hpp"

namespace QV {

// Script classes by full type name, for TriggerController::script. The game's
// own scripts are registered as "QV." + their class name.
class TriggerScriptRegistry {
public:
    using Factory = std::function<std::unique_ptr<TriggeredScript>()>;
    static constexpr const char* kGamePrefix = "QV.";

    static void Register(const std::string& fullName, Factory factory);
    template <class T>
    static void Register(const std::string& fullName)
    {
        Register(fullName, [] { return std::make_unique<T>(); });
    }
    // Registers T under "QV." + its type name.
    template <class T>
    static void RegisterGameScript()
    {
        Register<T>(std::string(kGamePrefix) + T::kTypeName);
    }
    static bool Has(const std::string& fullName);
    // The full name a level map's bare script name stands for: "QV." + name,
    // unless only the bare name is registered (the two sorting scripts).
    static std::string FullNameOf(const std::string& mapName);
    static std::vector<std::string> Names();
    // Null for a name nobody registered.
    static std::unique_ptr<TriggeredScript> Create(const std::string& fullName);
};

} // namespace QV
