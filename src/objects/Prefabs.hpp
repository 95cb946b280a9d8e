#pragma once
#include <string>
#include <string_view>

#include "platform/core/Vector3.hpp"

class Engine;
class SceneObject;

namespace QV {

// Templates loaded by resource path, the way boxes and bombs make what they
// release: "Prefabs/Coin" is the template file assets/templates/Coin.json.
class Prefabs final {
public:
    static constexpr const char* kCoin = "Prefabs/Coin";
    static constexpr const char* kRoundGoomba = "Prefabs/RoundGoomba";
    static constexpr const char* kShellGoomba = "Prefabs/ShellGoomba";
    static constexpr const char* kGrabby = "Prefabs/Grabby";
    static constexpr const char* kCollectibleArrow = "Prefabs/CollectibleArrow";
    static constexpr const char* kExplosion = "Prefabs/Explosion";

    // The template name a resource path stands for.
    static std::string TemplateName(std::string_view resourcePath);
    // Null, with the template's problem in the log, when it cannot be made.
    static SceneObject* Instantiate(Engine& engine, std::string_view resourcePath, Vector3 at);
};

} // namespace QV
