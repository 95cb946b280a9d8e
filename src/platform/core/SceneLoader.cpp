/*
 * Maps scene and template names to paths under one shared asset folder and drives a SceneBuilder
 * to turn JSON into objects. BuildScene reads and checks its file itself, while BuildTemplate
 * makes a one-key definition and leaves the rest to the builder. Both create objects first, then
 * apply fields, and both pass on the builder's error text.
 */
#include "platform/core/SceneLoader.hpp"

#include <filesystem>

#include "platform/core/ContentFile.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/AssetFolder.hpp"
#include "platform/core/SceneBuilder.hpp"

namespace {
std::string& AssetDirRef()
{
    static std::string dir = AssetFolder::Path();
    return dir;
}
} // namespace

void SceneLoader::SetAssetDir(const std::string& dir)
{
    // Cached templates came from the previous folder, so they are dropped with it.
    AssetDirRef() = dir;
    ClearCache();
}
const std::string& SceneLoader::AssetDir() { return AssetDirRef(); }
void SceneLoader::ClearCache() { SceneBuilder::ClearTemplateCache(); }

std::string SceneLoader::ScenePath(const std::string& nameOrPath)
{
    // "Cave" becomes <asset folder>/scenes/Cave.json, while "maps/Cave" and "Cave.json" are
    // returned untouched, without the asset folder in front.
    if (nameOrPath.find('/') != std::string::npos || nameOrPath.ends_with(".json")) return nameOrPath;
    return AssetDir() + "/scenes/" + nameOrPath + ".json";
}

std::string SceneLoader::TemplatePath(const std::string& name) { return AssetDir() + "/templates/" + name + ".json"; }

bool SceneLoader::BuildScene(Engine& engine, const std::string& nameOrPath, std::string& sceneName, std::string& error)
{
    std::string path = ScenePath(nameOrPath);
    std::string text, problem;
    switch (ContentFile::Read(path, text, problem)) {
    case ContentFile::Result::Missing: error = path + ": no such scene file"; return false;
    case ContentFile::Result::Refused: error = path + ": " + problem; return false;
    case ContentFile::Result::Read: break;
    }
    // The `false` turns exceptions off: bad text gives a discarded value, tested next.
    auto json = SceneBuilder::Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        error = path + ": a scene needs an \"objects\" list";
        return false;
    }
    sceneName = json.contains("scene") && json["scene"].is_string() ? json["scene"].get<std::string>()
                                                                     : std::filesystem::path(path).stem().string();
    // The builder's pending fields point into `json`, so it must stay alive and unchanged until
    // ApplyFields returns.
    SceneBuilder builder(engine, path);
    for (auto& def : json["objects"])
        if (!builder.BuildObject(def, "", nullptr)) break;
    if (builder.ok()) builder.ApplyFields();
    error = builder.error();
    return builder.ok();
}

SceneObject* SceneLoader::BuildTemplate(Engine& engine, const std::string& templateName, SceneObject* parent,
                                        std::string& error)
{
    SceneBuilder builder(engine, "Instantiate(" + templateName + ")");
    SceneBuilder::Json def = {{"template", templateName}};
    SceneObject* obj = builder.BuildObject(def, "", parent);
    // The object exists by now, but a failure in its fields still gives the caller null.
    if (obj && !builder.ApplyFields()) obj = nullptr;
    error = builder.error();
    return obj;
}
