/*
 * Turns the engine's live objects into one JSON text: Dump builds the whole tree in memory, and
 * Write sends that text to a file. Each component describes itself by passing its fields to a
 * FieldJsonWriter, whose `out` value then joins the object's list. ordered_json keeps keys in the
 * order they are assigned, so the order of these statements is the order in the output.
 */
#include "platform/core/SceneDumper.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldJsonWriter.hpp"
#include "platform/core/Time.hpp"

namespace {
using Json = nlohmann::ordered_json;
} // namespace

std::string SceneDumper::Dump(const Engine& engine)
{
    Json root;
    root["scene"] = engine.sceneName();
    root["frame"] = Time::frameCount();
    root["time"] = FieldJsonWriter::Round(Time::time());
    Json objects = Json::array();
    for (auto& o : engine.objects()) {
        // The engine's list can still hold objects that are dead or queued for destruction.
        if (!o->IsAlive() || o->IsDestroying()) continue;
        Json j;
        j["name"] = o->name;
        if (!o->id.empty()) j["id"] = o->id;
        j["tag"] = o->tag;
        j["layer"] = Layers::LayerToName(o->layer());
        j["active"] = o->activeInHierarchy();
        Vector3 p = o->transform().position();
        j["position"] = {FieldJsonWriter::Round(p.x), FieldJsonWriter::Round(p.y), FieldJsonWriter::Round(p.z)};
        Json comps = Json::array();
        for (auto& c : o->components()) {
            FieldJsonWriter w;
            // Set before Fields runs, so the type heads the component's entry.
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
