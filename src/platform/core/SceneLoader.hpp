#pragma once
#include <string>

class Engine;
class SceneObject;

// Builds scene objects from the data files in assets/scenes and
// assets/templates. Every problem is reported as one message naming the file,
// the object and what is wrong; a failed build leaves no objects behind.
//
// A scene file:
//   { "scene": "Sandbox",
//     "objects": [ { "id": "ground", "name": "Ground", "tag": "Ground", "layer": "Ground",
//                    "position": [0, -0.3], "rotation": 0, "scale": [1, 1], "active": true,
//                    "components": [ { "type": "BoxCollider", "size": [20, 0.6] } ],
//                    "children": [ ... ] },
//                  { "id": "player", "template": "Player", "position": [2, 1],
//                    "components": [ { "type": "Player", "checkpoint": "@cp1" } ] } ] }
// A template file holds one object: { "template": "Player", "object": { ... } }.
// An object made from a template takes the template's object and then its own
// values; components of a type the template has are changed, others added;
// children with the id of a template child change that child.
// References are "@id" (null for none); inside a template "@id" means the
// template's own object first; from outside, "@instance/child".
class SceneLoader {
public:
    // Runs inside Engine::BeginConstruction / EndConstruction.
    static bool BuildScene(Engine& engine, const std::string& nameOrPath, std::string& sceneName, std::string& error);
    static SceneObject* BuildTemplate(Engine& engine, const std::string& templateName, SceneObject* parent,
                                      std::string& error);

    static std::string ScenePath(const std::string& nameOrPath);
    static std::string TemplatePath(const std::string& name);
    // Defaults to AssetFolder::Path(); tests point it at their own folder.
    static void SetAssetDir(const std::string& dir);
    static const std::string& AssetDir();
    static void ClearCache();
};
