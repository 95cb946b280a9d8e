#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/FieldVisitor.hpp"

// Typed reading of JSON content. As a FieldVisitor it sets a component's
// fields from one object of a scene file and reports the first problem (a key
// that names no field is one too). Made with a file name it reads the data
// files (options, records, the ad catalogue, remote settings, analytics, store
// review, Tiled maps) field by field: a field of the wrong type or out of its
// range is one warning naming the file and the field and keeps the value it
// had; the rest is read. Numbers are read as double, checked, then converted.
class JsonFieldReader final : public FieldVisitor {
public:
    using Json = nlohmann::ordered_json;
    // Finds the object an "@id" reference names; null when there is none.
    using Resolver = std::function<SceneObject*(const std::string& id)>;

    JsonFieldReader(const Json& fields, Resolver resolve);
    // `where` comes before each field name in the warnings ("cards[2].").
    JsonFieldReader(const Json& fields, std::string file, std::string where = "");

    // Data files: each is true when the field was there and good, and set.
    bool Read(const char* name, bool& v);
    bool Read(const char* name, std::string& v);
    bool Read(const char* name, int& v, int min, int max);
    bool Read(const char* name, long long& v, long long min, long long max);
    bool Read(const char* name, double& v, double min, double max);
    bool Read(const char* name, float& v, float min, float max);
    // The field when it is an array (an object); null, with a warning when it is something else.
    const Json* Array(const char* name);
    const Json* Object(const char* name);
    // A check of the caller's own failed: one warning like the others.
    void Reject(const char* name, const std::string& what);
    int rejected() const { return rejected_; }
    // Tools that stop at a bad field: the lines go here instead of the log.
    void CollectInto(std::vector<std::string>* lines) { collected_ = lines; }

    // Deepest nesting a data file may have: the parser recurses, so far
    // deeper text would overflow the stack.
    static constexpr int kMaxDepth = 64;
    static bool DepthWithin(std::string_view text, int maxDepth);
    // The JSON object in `text`; nothing, with `error` saying why, when it is
    // not JSON, nests deeper than kMaxDepth or is not an object.
    static std::optional<Json> ParseObject(std::string_view text, std::string& error);

    // `j` as a whole number from min to max (an integral double counts).
    static std::optional<long long> WholeNumber(const Json& j, long long min, long long max);
    // `j` as a finite number from min to max.
    static std::optional<double> Number(const Json& j, double min, double max);

    // Visits the component's fields, then checks for keys it did not know.
    bool Read(Component& c);
    const std::string& error() const { return error_; }
    // Problems that do not stop the load (a missing asset).
    const std::vector<std::string>& warnings() const { return warnings_; }

    void Visit(const char* name, bool& v) override;
    void Visit(const char* name, int& v) override;
    void Visit(const char* name, float& v) override;
    void Visit(const char* name, std::string& v) override;
    void Visit(const char* name, Vector2& v) override;
    void Visit(const char* name, Vector3& v) override;
    void Visit(const char* name, Colour& v) override;
    void Visit(const char* name, LayerMask& v) override;
    void Visit(const char* name, std::vector<std::string>& v) override;
    void Visit(const char* name, std::vector<float>& v) override;
    void Visit(const char* name, std::vector<Vector3>& v) override;
    void Visit(const char* name, RefSlot& v) override;
    void Visit(const char* name, RefListSlot& v) override;
    void Visit(const char* name, AssetSlot& v) override;

    // The largest magnitude any number in a content file may have, whatever
    // it measures (units, pixels, seconds, degrees, counts): far beyond every
    // real level, and small enough that nothing made from it overflows.
    static constexpr double kMaxMagnitude = 100000;
    // "" when every number in `j` (a number or a list of them) is finite and
    // within kMaxMagnitude, else what is wrong.
    static std::string RangeProblem(const Json& j);
    // Numbers out of range make it fail too (RangeProblem says why).
    static bool ParseVector(const Json& j, float* out, int minCount, int maxCount);
    // Components from 0 to 1.
    static bool ParseColour(const Json& j, Colour& out);

private:
    // The field's value; null when absent or when its numbers are out of
    // range (a problem then). A layer mask's bits are checked by itself.
    const Json* Take(const char* name, bool checkRange = true);
    void Problem(const char* name, const std::string& what);
    SceneObject* ResolveRef(const char* name, const Json& j, bool& ok);
    // The field, when present (data files).
    const Json* Find(const char* name) const;

    const Json& fields_;
    Resolver resolve_;
    std::string file_;  // set: a data file, read field by field
    std::string where_;
    int rejected_ = 0;
    std::vector<std::string>* collected_ = nullptr;
    std::set<std::string> seen_;
    std::string error_;
    std::vector<std::string> warnings_;
};
