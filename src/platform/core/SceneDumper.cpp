#include "platform/core/SceneDumper.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace {
using Json = nlohmann::ordered_json;

double Round(double v)
{
    double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0 : r; // no "-0"
}

std::string RefName(const SceneObject* o)
{
    if (!o) return "";
    return o->id.empty() ? o->name : "@" + o->id;
}

class JsonFieldWriter final : public FieldVisitor {
public:
    Json out = Json::object();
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
} // namespace

std::string SceneDumper::Dump(const Engine& engine)
{
    Json root;
    root["scene"] = engine.sceneName();
    root["frame"] = Time::frameCount();
    root["time"] = Round(Time::time());
    Json objects = Json::array();
    for (auto& o : engine.objects()) {
        if (!o->IsAlive() || o->IsDestroying()) continue;
        Json j;
        j["name"] = o->name;
        if (!o->id.empty()) j["id"] = o->id;
        j["tag"] = o->tag;
        j["layer"] = Layers::LayerToName(o->layer());
        j["active"] = o->activeInHierarchy();
        Vector3 p = o->transform().position();
        j["position"] = {Round(p.x), Round(p.y), Round(p.z)};
        Json comps = Json::array();
        for (auto& c : o->components()) {
            JsonFieldWriter w;
            w.out["type"] = c->TypeName();
            w.out["enabled"] = c->enabled();
            c->Fields(w);
            comps.push_back(std::move(w.out));
        }
        j["components"] = std::move(comps);
        objects.push_back(std::move(j));
    }
    root["objects"] = std::move(objects);
    return root.dump(1);
}

bool SceneDumper::Write(const Engine& engine, const std::string& path, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out << Dump(engine) << '\n';
    return static_cast<bool>(out);
}
