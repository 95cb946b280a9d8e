/*
 * Makes platform objects by looking up a factory under the class name in one shared map.
 */
#include "platform/services/PlatformBridge.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/LogoLocalizer.hpp"

std::map<std::string, PlatformBridge::Factory>& PlatformBridge::Classes()
{
    // Built on first use, so the built-in class is there before Register adds to the map.
    static std::map<std::string, Factory> classes = {
        {LogoLocalizer::kClassName, [] { return std::make_unique<LogoLocalizer>(); }},
    };
    return classes;
}

void PlatformBridge::Register(const std::string& className, Factory factory)
{
    // A name registered twice keeps the later factory.
    Classes()[className] = std::move(factory);
}

std::unique_ptr<PlatformObject> PlatformBridge::Create(const std::string& className, PlatformObject::Answer answer)
{
    auto it = Classes().find(className);
    if (it == Classes().end()) {
        Log::Warning("PlatformBridge: there is no platform class '" + className + "'");
        return nullptr;
    }
    std::unique_ptr<PlatformObject> object = it->second();
    // Set before the caller gets the object, so its first Call can already answer.
    object->SetAnswer(std::move(answer));
    return object;
}
