#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/core/FieldVisitor.hpp"

// Sets a component's fields from one JSON object of a scene file. Reports the
// first problem; a key that names no field is a problem too.
class JsonFieldReader final : public FieldVisitor {
public:
    using Json = nlohmann::ordered_json;
    // Finds the object an "@id" reference names; null when there is none.
    using Resolver = std::function<SceneObject*(const std::string& id)>;

    JsonFieldReader(const Json& fields, Resolver resolve);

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

    const Json& fields_;
    Resolver resolve_;
    std::set<std::string> seen_;
    std::string error_;
    std::vector<std::string> warnings_;
};
