/*
 * Finds out what fields a component has by creating one and sending visitors through its Fields(),
 * then judges JSON values against the result. Of does the discovery, one pass for the kinds and
 * one for the default values, and Problem and KindOf build on it with Find. Check maps each kind
 * to the JSON shapes it accepts, and Describe supplies the wording for a refusal. Nothing is
 * cached, so each lookup by type name creates a component anew.
 */
#include "CatalogueFields.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/FieldJsonWriter.hpp"
#include "platform/core/JsonFieldReader.hpp"

namespace {
using Kind = CatalogueFields::Kind;
using Json = CatalogueFields::Json;

// Lists each field's name and kind in the order Fields() visits them.
class KindRecorder final : public FieldVisitor {
public:
    // A vector rather than a map, so the order of the visits survives into Of's result.
    std::vector<std::pair<std::string, Kind>> fields;

    // The overload picked by the field's C++ type is the whole answer; the value itself is neither
    // read nor changed.
    void Visit(const char* n, bool&) override { Add(n, Kind::Bool); }
    void Visit(const char* n, int&) override { Add(n, Kind::Int); }
    void Visit(const char* n, float&) override { Add(n, Kind::Float); }
    void Visit(const char* n, std::string&) override { Add(n, Kind::String); }
    void Visit(const char* n, Vector2&) override { Add(n, Kind::Vector2); }
    void Visit(const char* n, Vector3&) override { Add(n, Kind::Vector3); }
    void Visit(const char* n, Colour&) override { Add(n, Kind::Colour); }
    void Visit(const char* n, LayerMask&) override { Add(n, Kind::LayerMask); }
    void Visit(const char* n, std::vector<std::string>&) override { Add(n, Kind::Strings); }
    void Visit(const char* n, std::vector<float>&) override { Add(n, Kind::Floats); }
    void Visit(const char* n, std::vector<Vector3>&) override { Add(n, Kind::Points); }
    void Visit(const char* n, RefSlot&) override { Add(n, Kind::Ref); }
    void Visit(const char* n, RefListSlot&) override { Add(n, Kind::Refs); }
    void Visit(const char* n, AssetSlot&) override { Add(n, Kind::Asset); }

private:
    void Add(const char* n, Kind k) { fields.emplace_back(n, k); }
};

// Both bounds are inclusive, and a minimum of 0 lets an empty list through.
bool AllNumbers(const Json& v, size_t minCount, size_t maxCount)
{
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (const Json& e : v)
        if (!e.is_number()) return false;
    return true;
}

// Points may mix 2 and 3 numbers in one list, as in [[0, 1], [2, 3, 0]]. An empty list passes.
bool AllPoints(const Json& v)
{
    if (!v.is_array()) return false;
    for (const Json& e : v)
        if (!AllNumbers(e, 2, 3)) return false;
    return true;
}

// Null entries pass too, since a list of references may hold an empty slot just as a single Ref
// may be null.
bool AllStrings(const Json& v)
{
    if (!v.is_array()) return false;
    for (const Json& e : v)
        if (!e.is_string() && !e.is_null()) return false;
    return true;
}

constexpr long long kLargest = 1LL << 31; // beyond any int field's range
constexpr size_t kAnyCount = 1u << 20; // entries: no list in a map is longer
} // namespace

std::optional<std::vector<CatalogueFields::Field>> CatalogueFields::Of(const std::string& type)
{
    std::unique_ptr<Component> c = ComponentRegistry::Create(type);
    if (!c) return std::nullopt;
    KindRecorder kinds;
    c->Fields(kinds);
    FieldJsonWriter values;
    c->Fields(values);
    std::vector<Field> fields;
    // Joins the two passes by name, in the order of the first. A field the writer left out gets a
    // null fallback.
    for (const auto& [name, kind] : kinds.fields) fields.push_back({name, kind, values.out.value(name, Json())});
    return fields;
}

// The pointer leads into `fields`, so it is good only while that vector lives unchanged.
const CatalogueFields::Field* CatalogueFields::Find(const std::vector<Field>& fields, const std::string& name)
{
    for (const Field& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

std::string CatalogueFields::Check(const Field& field, const Json& v)
{
    // Starts as false, so a kind without a case below is refused rather than let through.
    bool ok = false;
    switch (field.kind) {
    case Kind::Bool: ok = v.is_boolean(); break;
    case Kind::Int: ok = JsonFieldReader::WholeNumber(v, -kLargest, kLargest).has_value(); break;
    case Kind::Float: ok = v.is_number(); break;
    case Kind::String:
    case Kind::Asset: ok = v.is_string(); break;
    case Kind::Ref: ok = v.is_string() || v.is_null(); break;
    case Kind::Vector2: ok = AllNumbers(v, 2, 2); break;
    // The third number is optional: [1, 2] and [1, 2, 0] both fit, [1] does not.
    case Kind::Vector3: ok = AllNumbers(v, 2, 3); break;
    case Kind::Colour: ok = v.is_string() || AllNumbers(v, 3, 4); break;
    case Kind::LayerMask: ok = v.is_number_integer() || v.is_string() || AllStrings(v); break;
    case Kind::Strings:
    case Kind::Refs: ok = AllStrings(v); break;
    case Kind::Floats: ok = AllNumbers(v, 0, kAnyCount); break;
    case Kind::Points: ok = AllPoints(v); break;
    }
    // Only the end of a sentence, such as "should be a whole number"; the caller has to say which
    // field it is about.
    return ok ? std::string() : std::string("should be ") + Describe(field.kind);
}

// The type is checked before the "enabled" shortcut, so even that property is refused on a
// component the game does not have.
std::string CatalogueFields::Problem(const std::string& type, const std::string& field, const Json& value)
{
    const auto fields = Of(type);
    if (!fields) return "the game has no component '" + type + "'";
    // Every component of a scene file may be switched off, as the scene loader allows.
    if (field == "enabled") return value.is_boolean() ? std::string() : std::string("should be true or false");
    const Field* f = Find(*fields, field);
    if (!f) return type + " has no field '" + field + "'";
    return Check(*f, value);
}

// An unknown type or field gives the same answer as a real text field, so use Problem to tell
// whether the field exists.
CatalogueFields::Kind CatalogueFields::KindOf(const std::string& type, const std::string& field)
{
    const auto fields = Of(type);
    const Field* f = fields ? Find(*fields, field) : nullptr;
    return f ? f->kind : Kind::String;
}

// The phrases complete Check's "should be ...", so a new kind needs one that reads well there.
// They are literals, so the pointer stays valid for good.
const char* CatalogueFields::Describe(Kind kind)
{
    switch (kind) {
    case Kind::Bool: return "true or false";
    case Kind::Int: return "a whole number";
    case Kind::Float: return "a number";
    case Kind::String: return "a text";
    case Kind::Asset: return "an asset's name";
    case Kind::Ref: return "'@name' of a map object";
    case Kind::Vector2: return "a list of 2 numbers";
    case Kind::Vector3: return "a list of 2 or 3 numbers";
    case Kind::Colour: return "a colour ('#rrggbb' or a list of 3 or 4 numbers)";
    case Kind::LayerMask: return "a layer mask (a number or layer names)";
    case Kind::Strings: return "a list of texts";
    case Kind::Refs: return "a list of '@name' references";
    case Kind::Floats: return "a list of numbers";
    case Kind::Points: return "a list of points [x, y] or [x, y, z]";
    }
    return "";
}
