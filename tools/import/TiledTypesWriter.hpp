#pragma once
#include <nlohmann/json.hpp>
#include <string>

class Engine;

// Writes the editor's object types (Tiled 1.8's "Type" of an object): one
// type for each placeable kind, with the properties a map may give it,
// typed and with the template's own values as defaults: the kind's record
// properties first, then every "Component.field" of the template's
// components and of its children with ids ("child/Component.field").
class TiledTypesWriter {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kTypesFile = "snarewood-types.json";

    // The types of the placeable kinds of `assetsDir`/templates.
    static bool Build(Engine& engine, const std::string& assetsDir, Json& types, std::string& error);
    // Writes them to `folder`/kTypesFile.
    static bool Write(Engine& engine, const std::string& assetsDir, const std::string& folder, std::string& error);
};
