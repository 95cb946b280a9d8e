/*
 * Maps script names to factories in one shared table, so that a zone can build its script from a
 * string.
 */
#include "triggers/TriggerScriptRegistry.hpp"

#include <map>

namespace QV {
namespace {
std::map<std::string, TriggerScriptRegistry::Factory, std::less<>>& Table()
{
    // Built on first use, so it exists however early a registration comes.
    static std::map<std::string, TriggerScriptRegistry::Factory, std::less<>> table;
    return table;
}
} // namespace

void TriggerScriptRegistry::Register(const std::string& fullName, Factory factory)
{
    // Registering a name again replaces its factory.
    Table()[fullName] = std::move(factory);
}

bool TriggerScriptRegistry::Has(const std::string& fullName) { return Table().count(fullName) > 0; }

std::string TriggerScriptRegistry::FullNameOf(const std::string& mapName)
{
    // With only "PushToBack" registered, that name comes back bare; if "QV.PushToBack" were
    // registered as well, the prefixed one would win.
    std::string prefixed = std::string(kGamePrefix) + mapName;
    // An unknown name stays prefixed, so the zone's error names what the map meant.
    return !Has(prefixed) && Has(mapName) ? mapName : prefixed;
}

std::vector<std::string> TriggerScriptRegistry::Names()
{
    std::vector<std::string> out;
    for (auto& [name, factory] : Table()) out.push_back(name);
    return out;
}

std::unique_ptr<TriggeredScript> TriggerScriptRegistry::Create(const std::string& fullName)
{
    auto it = Table().find(fullName);
    return it == Table().end() ? nullptr : it->second();
}

} // namespace QV
