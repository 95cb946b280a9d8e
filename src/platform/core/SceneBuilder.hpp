#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

class Engine;
class SceneObject;
class Component;

// The work of one SceneLoader build: objects first, then every field, so
// references can point at objects further down the file.
class SceneBuilder {
public:
    using Json = nlohmann::ordered_json;

    SceneBuilder(Engine& engine, std::string file);

    SceneObject* BuildObject(const Json& def, const std::string& scope, SceneObject* parent);
    bool ApplyFields();
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Template files are read once; a new asset folder needs them read again.
    static void ClearTemplateCache();

private:
    struct PendingFields {
        Component* component;
        const Json* fields;
        std::string scope;
        std::string file;
        std::string object;
    };
    SceneObject* BuildFromTemplate(const Json& def, const std::string& scope, SceneObject* parent);
    // The "object" of a template file; null (with the error) when there is no usable file.
    const Json* TemplateObject(const std::string& name, const Json& def);
    // The definition's "id" with its scope in front; false (with the error) for a bad or repeated id.
    bool ReadId(const Json& def, const std::string& scope, std::string& fullId);
    // `who` names the object in errors.
    bool ApplyObject(SceneObject& obj, const Json& def, const std::string& scope, bool fromTemplate);
    bool ApplyLabels(SceneObject& obj, const Json& def, const std::string& who);
    bool ApplyPlacement(SceneObject& obj, const Json& def, const std::string& who);
    bool ApplyComponents(SceneObject& obj, const Json& list, const std::string& scope);
    bool ApplyChildren(SceneObject& obj, const Json& list, const std::string& scope, bool fromTemplate,
                       const std::string& who);
    // The template's own child that a child definition of an instance changes; null for a new child.
    SceneObject* TemplateChild(const Json& def, const std::string& childScope) const;
    bool Fail(const std::string& object, const std::string& problem);
    std::string Describe(const Json& def) const;
    // The file being read: the scene, or the template it is inside.
    std::string Where() const;

    Engine& engine_;
    std::string file_;
    std::string error_;
    std::vector<std::string> templateStack_;
    std::unordered_map<std::string, SceneObject*> ids_;
    std::vector<PendingFields> pending_;
    int anonymous_ = 0;
};
