/*
 * Turns resource paths into template names and has the engine instantiate them.
 */
#include "objects/Prefabs.hpp"

#include "platform/core/Engine.hpp"

namespace QV {

namespace {
constexpr std::string_view kFolder = "Prefabs/";
}

std::string Prefabs::TemplateName(std::string_view resourcePath)
{
    // "Prefabs/Coin" becomes "Coin"; a path without the folder passes unchanged.
    if (resourcePath.substr(0, kFolder.size()) == kFolder) resourcePath.remove_prefix(kFolder.size());
    return std::string(resourcePath);
}

SceneObject* Prefabs::Instantiate(Engine& engine, std::string_view resourcePath, Vector3 at)
{
    return engine.Instantiate(TemplateName(resourcePath), at);
}

} // namespace QV
