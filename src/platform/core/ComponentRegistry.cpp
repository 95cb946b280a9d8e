/*
 * Keeps one process-wide map from type name to factory, which registration fills and Create reads.
 */
#include "platform/core/ComponentRegistry.hpp"

#include <map>

namespace {
std::map<std::string, ComponentRegistry::Factory>& Table()
{
    // Built on first use, so it exists before any Register needs it.
    static std::map<std::string, ComponentRegistry::Factory> table;
    return table;
}
} // namespace

// A repeated name replaces the earlier factory.
void ComponentRegistry::Register(const std::string& typeName, Factory factory) { Table()[typeName] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName)
{
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Table().count(typeName) > 0; }

// Sorted, as std::map iterates in key order.
std::vector<std::string> ComponentRegistry::Names()
{
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    return out;
}
