/*
 * Builds the list of object types for the Tiled editor by making each placeable template once and
 * reading the values its components hold. Build adds the kind's record properties, then walks the
 * made object and its children, mapping each catalogued field to an editor type and a default.
 * Write saves the result as JSON. The engine passed in must already be able to build the
 * templates, which is why Main.cpp registers the components and adds the systems first.
 */
#include "TiledTypesWriter.hpp"

#include <fstream>

#include "CatalogueFields.hpp"
#include "LevelKinds.hpp"
#include "PlaceableKinds.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldJsonWriter.hpp"
#include "platform/core/SceneObject.hpp"

namespace {
using Json = TiledTypesWriter::Json;
using Kind = CatalogueFields::Kind;

constexpr const char* kTileColour = "#ffa0a0a4"; // how the editor draws a placed tile's outline
constexpr const char* kZoneColour = "#ff3a9ae0"; // and a zone's rectangle

// The editor's property type and default for a field of `kind` whose value is `v`.
Json Property(const std::string& name, Kind kind, const Json& v)
{
    // A value of the wrong JSON type, or null when the component wrote no such field, becomes the
    // type's plain default: false, 0 or "".
    switch (kind) {
    case Kind::Bool: return {{"name", name}, {"type", "bool"}, {"value", v.is_boolean() ? v : Json(false)}};
    case Kind::Int:
    case Kind::LayerMask: return {{"name", name}, {"type", "int"}, {"value", v.is_number() ? v : Json(0)}};
    // Going through double keeps a whole default such as 2 written as 2.0, so it stays a float in
    // the JSON.
    case Kind::Float: return {{"name", name}, {"type", "float"}, {"value", v.is_number() ? Json(v.get<double>()) : Json(0.0)}};
    case Kind::String:
    case Kind::Asset: return {{"name", name}, {"type", "string"}, {"value", v.is_string() ? v : Json("")}};
    case Kind::Ref: return {{"name", name}, {"type", "string"}, {"value", ""}}; // "@name" of a map object
    case Kind::Refs: return {{"name", name}, {"type", "string"}, {"value", "[]"}};
    default: return {{"name", name}, {"type", "string"}, {"value", v.is_null() ? "" : v.dump()}};
    }
}

void AddComponents(const SceneObject& object, const std::string& prefix, Json& properties)
{
    for (const auto& c : object.components()) {
        // Components the catalogue does not know are left out, without an error.
        const auto fields = CatalogueFields::Of(c->TypeName());
        if (!fields) continue;
        FieldJsonWriter values;
        c->Fields(values);
        for (const CatalogueFields::Field& f : *fields)
            properties.push_back(Property(prefix + c->TypeName() + "." + f.name, f.kind, values.out.value(f.name, Json())));
    }
    for (const Transform* child : object.transform().children()) {
        // The part after the last slash names the child, and the prefix grows with the depth: a
        // child "a/lid" gives "lid/", and its own child "a/lid/pin" gives "lid/pin/". A child
        // without such an id is skipped together with everything below it.
        const std::string& id = child->gameObject().id;
        const size_t slash = id.rfind('/');
        if (id.empty() || slash == std::string::npos) continue; // only children a map can name
        AddComponents(child->gameObject(), prefix + id.substr(slash + 1) + "/", properties);
    }
}

Json RecordProperty(const LevelKinds::Element& e)
{
    const Json& v = e.fallback;
    if (v.is_boolean()) return {{"name", e.property}, {"type", "bool"}, {"value", v}};
    // Must be asked before is_number, which is true for integers as well and would make them
    // floats.
    if (v.is_number_integer()) return {{"name", e.property}, {"type", "int"}, {"value", v}};
    if (v.is_number()) return {{"name", e.property}, {"type", "float"}, {"value", v}};
    return {{"name", e.property}, {"type", "string"}, {"value", v.is_string() ? v : Json(v.is_null() ? "" : v.dump())}};
}
} // namespace

bool TiledTypesWriter::Build(Engine& engine, const std::string& assetsDir, Json& types, std::string& error)
{
    std::vector<PlaceableKinds::Kind> kinds;
    if (!PlaceableKinds::Read(assetsDir + "/templates", kinds, error)) return false;
    types = Json::array();
    for (const PlaceableKinds::Kind& k : kinds) {
        SceneObject* made = engine.Instantiate(k.name, {});
        if (!made) {
            error = "types: the template " + k.name + " does not build";
            return false;
        }
        Json properties = Json::array();
        for (const LevelKinds::Element& e : LevelKinds::Of(k.name).elements) properties.push_back(RecordProperty(e));
        AddComponents(*made, "", properties);
        // The object is needed only for its values, so it is destroyed before the next kind is
        // made; the properties are copies by then.
        engine.Destroy(*made);
        const bool tile = k.shape == PlaceableKinds::Shape::Tile;
        types.push_back({{"color", tile ? kTileColour : kZoneColour}, {"name", k.name}, {"properties", properties}});
    }
    return true;
}

bool TiledTypesWriter::Write(Engine& engine, const std::string& assetsDir, const std::string& folder, std::string& error)
{
    // The types are complete before the file is opened and truncated, so a failed build leaves an
    // existing file as it was.
    Json types;
    if (!Build(engine, assetsDir, types, error)) return false;
    std::ofstream out(folder + "/" + kTypesFile, std::ios::binary | std::ios::trunc);
    out << types.dump(1) << '\n';
    if (!out) {
        error = std::string("types: cannot write ") + kTypesFile;
        return false;
    }
    return true;
}
