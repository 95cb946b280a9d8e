#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TiledMap.hpp"
#include "WorldStyle.hpp"
#include "triggers/TriggeredScript.hpp"

class Engine;
class SceneObject;

// Turns a Tiled map into the text of an ordinary scene file: the level's
// standing objects (game state, sound, camera, HUD), its ground, and each map
// object made from its template, handed its editor record through
// Deserialize and written as what differs from the plain template.
class LevelSceneWriter {
public:
    using Json = nlohmann::ordered_json;

    // `worldsDir` holds the worlds a map may name (assets/worlds).
    LevelSceneWriter(Engine& engine, std::string worldsDir) : engine_(engine), worldsDir_(std::move(worldsDir)) {}

    // False with one line naming the map, the object and the problem.
    bool Write(const TiledMap& map, std::string& text, std::string& error);

    // Scene files write one object a line, with spaces a reader expects.
    static std::string Format(const Json& value);
    // The zero-based level of "Level1" .. "Level99"; -1 for any other scene.
    static int LevelIndex(const std::string& sceneName);
    // The map property naming the object whose x is the view's first right limit.
    static constexpr const char* kCameraMaxProperty = "cameraMax";

private:
    Json Preamble(const TiledMap& map) const;
    static Json Hud(const TiledMap& map);
    Json Camera(const TiledMap& map) const;
    Json CameraComponent() const;
    bool CameraLimitKnown(const TiledMap& map, std::string& error) const;
    Json BackdropLayer(const std::string& templateName, int index, const TiledMap& map, std::string& error);
    Json Ground(const TiledMap& map) const;
    bool Imported(const TiledMap::Object& object, const std::string& id, Json& out, std::string& error);
    bool ApplyOverrides(const TiledMap::Object& object, Json& out, std::string& error) const;
    static Json Diff(SceneObject& plain, SceneObject& made, bool root);
    static void OrderComponents(Json& out, const SceneObject& model);
    static void OrderFields(Json& component);
    static std::string IdOf(const TiledMap::Object& object);
    // Objects that arm trigger zones, and the zones, are kept until every map
    // object exists; then each arms its zones and the zones' lists are written.
    void KeepForArming(SceneObject& made, const std::string& id);
    void ArmZones(Json& objects);
    void AppendArmed(Json& components, const QV::EntityList& armed) const;
    void ReleaseKept();

    Engine& engine_;
    std::string worldsDir_;
    WorldStyle style_;
    Json cameraChildren_ = Json::array();
    std::set<std::string> ids_;
    // Made objects with their scene ids, in the map's order so the written lists are too.
    std::vector<std::pair<SceneObject*, std::string>> kept_;
};
