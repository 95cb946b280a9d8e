#pragma once
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/FieldVisitor.hpp"
#include "platform/core/SceneObject.hpp"

// Writes the fields a component lists as JSON, the way scene files and dumps
// spell them: references as "@id", assets by name, numbers rounded to four
// places so the same state gives the same bytes.
class FieldJsonWriter final : public FieldVisitor {
public:
    using Json = nlohmann::ordered_json;
    Json out = Json::object();

    static double Round(double v)
    {
        double r = std::round(v * 10000.0) / 10000.0;
        return r == 0 ? 0 : r; // no "-0"
    }
    // "@id", or the plain name of an object without an id; "" for none.
    static std::string RefName(const SceneObject* o)
    {
        if (!o) return "";
        return o->id.empty() ? o->name : "@" + o->id;
    }
    void Visit(const char* n, bool& v) override { out[n] = v; }
    void Visit(const char* n, int& v) override { out[n] = v; }
    void Visit(const char* n, float& v) override { out[n] = Round(v); }
    void Visit(const char* n, std::string& v) override { out[n] = v; }
    void Visit(const char* n, Vector2& v) override { out[n] = {Round(v.x), Round(v.y)}; }
    void Visit(const char* n, Vector3& v) override { out[n] = {Round(v.x), Round(v.y), Round(v.z)}; }
    void Visit(const char* n, Colour& v) override { out[n] = {Round(v.r), Round(v.g), Round(v.b), Round(v.a)}; }
    void Visit(const char* n, LayerMask& v) override { out[n] = v.bits; }
    void Visit(const char* n, std::vector<std::string>& v) override { out[n] = v; }
    void Visit(const char* n, std::vector<float>& v) override
    {
        Json a = Json::array();
        for (float f : v) a.push_back(Round(f));
        out[n] = a;
    }
    void Visit(const char* n, std::vector<Vector3>& v) override
    {
        Json a = Json::array();
        for (const Vector3& p : v) a.push_back({Round(p.x), Round(p.y), Round(p.z)});
        out[n] = a;
    }
    void Visit(const char* n, RefSlot& v) override
    {
        SceneObject* t = v.Target();
        out[n] = t ? Json(RefName(t)) : Json(nullptr);
    }
    void Visit(const char* n, RefListSlot& v) override
    {
        Json a = Json::array();
        for (SceneObject* t : v.Targets()) a.push_back(t ? Json(RefName(t)) : Json(nullptr));
        out[n] = a;
    }
    void Visit(const char* n, AssetSlot& v) override { out[n] = v.Name(); }
};
