#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// The scene-settable fields of a catalogue component, as its Fields() lists
// them: name, kind and the value a fresh component has. The import checks a
// map's "Component.field" properties against them and the Tiled types file
// declares them.
class CatalogueFields {
public:
    using Json = nlohmann::ordered_json;
    enum class Kind { Bool, Int, Float, String, Vector2, Vector3, Colour, LayerMask, Strings, Floats, Points, Ref, Refs, Asset };

    struct Field {
        std::string name;
        Kind kind = Kind::String;
        Json fallback; // a fresh component's value, as a scene file spells it
    };

    // Nothing when the catalogue has no component of that name.
    static std::optional<std::vector<Field>> Of(const std::string& type);
    static const Field* Find(const std::vector<Field>& fields, const std::string& name);
    // "" when `value` (as the scene file will hold it) suits the field, else what it should be.
    static std::string Check(const Field& field, const Json& value);
    // "" when `type.field = value` is what a scene file may say, else what is wrong.
    static std::string Problem(const std::string& type, const std::string& field, const Json& value);
    // The kind of `type.field`; String when the catalogue has no such field.
    static Kind KindOf(const std::string& type, const std::string& field);
    // How a reader names the kind ("a number", "a list of 2 numbers").
    static const char* Describe(Kind kind);
};
