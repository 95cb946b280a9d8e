/*
 * Turns JSON definitions into scene objects in two passes. BuildObject creates objects
 * recursively, going through BuildFromTemplate where a definition names a template, and queues the
 * JSON of each component in pending_. ApplyFields then reads the queue into the components, so it
 * has to run after the last BuildObject, when ids_ is complete. The queue points into the JSON
 * instead of copying it, so the caller's definitions must live until ApplyFields returns. A
 * problem is stored in error_ and ends the build through false or null results; objects already
 * created are not removed here.
 */
#include "platform/core/SceneBuilder.hpp"

#include <map>

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/ContentFile.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/JsonFieldReader.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/Tags.hpp"

namespace {
// ApplyObject refuses any other key, so a misspelled one is reported instead of ignored. "comment"
// is accepted but its value is not used.
const char* const kObjectKeys[] = {"id", "template", "name", "tag", "layer", "active", "position",
                                   "rotation", "scale", "components", "children", "comment"};

bool KnownKey(const std::string& k)
{
    for (auto* key : kObjectKeys)
        if (k == key) return true;
    return false;
}

// A std::map keeps its elements in place when others are added. That matters because a nested
// template is inserted while the JSON of the outer one is still being walked, and pending_ keeps
// pointers into both.
std::map<std::string, SceneBuilder::Json>& TemplateCache()
{
    static std::map<std::string, SceneBuilder::Json> cache;
    return cache;
}
} // namespace

// Must not be called between BuildObject and ApplyFields, as it would free template JSON that
// pending_ still points to.
void SceneBuilder::ClearTemplateCache() { TemplateCache().clear(); }

SceneBuilder::SceneBuilder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

std::string SceneBuilder::Where() const
{
    return templateStack_.empty() ? file_ : SceneLoader::TemplatePath(templateStack_.back());
}

bool SceneBuilder::Fail(const std::string& object, const std::string& problem)
{
    // Keeps the first problem, which is the one closest to the cause. The constant false lets
    // callers report and return in one statement.
    if (!error_.empty()) return false;
    error_ = Where() + ": object '" + object + "': " + problem;
    return false;
}

std::string SceneBuilder::Describe(const Json& def) const
{
    if (!def.is_object()) return "?";
    if (def.contains("id") && def["id"].is_string()) return def["id"].get<std::string>();
    if (def.contains("name") && def["name"].is_string()) return def["name"].get<std::string>();
    if (def.contains("template") && def["template"].is_string()) return def["template"].get<std::string>();
    return "(unnamed)";
}

// The caller has already checked that "id" exists, because operator[] on a const JSON object must
// not be given a missing key. The id is only checked here; the caller enters it in ids_.
bool SceneBuilder::ReadId(const Json& def, const std::string& scope, std::string& fullId)
{
    if (!def["id"].is_string() || def["id"].get<std::string>().empty())
        return Fail(Describe(def), "'id' must be a non-empty string");
    // The scope is empty or ends in a slash: "player/" and "hat" give "player/hat".
    fullId = scope + def["id"].get<std::string>();
    if (ids_.count(fullId)) return Fail(fullId, "the id is used twice");
    return true;
}

SceneObject* SceneBuilder::BuildObject(const Json& def, const std::string& scope, SceneObject* parent)
{
    if (!def.is_object()) return Fail("?", "an object must be a JSON object"), nullptr;
    if (def.contains("template")) return BuildFromTemplate(def, scope, parent);
    std::string name = def.contains("name") && def["name"].is_string() ? def["name"].get<std::string>() : Describe(def);
    SceneObject& obj = engine_.CreateObject(name, parent);
    if (def.contains("id")) {
        std::string full;
        if (!ReadId(def, scope, full)) return nullptr;
        // Registered before the children are built, so a child that repeats this id is refused.
        ids_[full] = &obj;
        obj.id = full;
    }
    if (!ApplyObject(obj, def, scope, false)) return nullptr;
    return &obj;
}

const SceneBuilder::Json* SceneBuilder::TemplateObject(const std::string& name, const Json& def)
{
    auto& cache = TemplateCache();
    auto it = cache.find(name);
    // Only a usable file enters the cache, so a template that failed is read again by the next
    // build.
    if (it == cache.end()) {
        std::string path = SceneLoader::TemplatePath(name);
        std::string text, problem;
        ContentFile::Result read = ContentFile::Read(path, text, problem);
        if (read == ContentFile::Result::Missing)
            return Fail(Describe(def), "unknown template '" + name + "' (no file " + path + ")"), nullptr;
        if (read == ContentFile::Result::Refused)
            return Fail(Describe(def), "template file " + path + " " + problem), nullptr;
        // With exceptions switched off, a syntax error gives a discarded value, which the next
        // check catches.
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("object") || !j["object"].is_object())
            return Fail(Describe(def), "template file " + path + " is not valid JSON with an \"object\""), nullptr;
        it = cache.emplace(name, std::move(j)).first;
    }
    return &it->second["object"];
}

SceneObject* SceneBuilder::BuildFromTemplate(const Json& def, const std::string& scope, SceneObject* parent)
{
    if (!def["template"].is_string()) return Fail(Describe(def), "'template' must be a name"), nullptr;
    std::string name = def["template"].get<std::string>();
    // The stack holds only the templates being built right now, so a template may appear twice
    // side by side, but not inside itself, which would recurse without end.
    for (auto& t : templateStack_)
        if (t == name) return Fail(Describe(def), "template '" + name + "' contains itself"), nullptr;
    const Json* templateObject = TemplateObject(name, def);
    if (!templateObject) return nullptr;

    std::string instanceId;
    if (def.contains("id")) {
        if (!ReadId(def, scope, instanceId)) return nullptr;
    } else {
        // An instance without an id still needs its own scope, or the children of two such
        // instances would clash. With an empty scope they become "#1/hat" and "#2/hat".
        instanceId = scope + "#" + std::to_string(++anonymous_);
    }

    // The name stays on the stack only while the template's own JSON is built. The instance's
    // values are applied after the pop, so their errors name the file that holds the instance.
    templateStack_.push_back(name);
    SceneObject* obj = BuildObject(*templateObject, instanceId + "/", parent);
    templateStack_.pop_back();
    if (!obj) return nullptr;
    // Replaces an id the template gave its root object. The entry for that id stays in ids_, so
    // references inside the template still find the root by it.
    obj->id = def.contains("id") ? instanceId : "";
    ids_[instanceId] = obj;
    if (!def.contains("name")) obj->name = obj->name.empty() ? name : obj->name;
    // Uses the outer scope, so "@id" in the instance's values is looked up among the objects
    // around the instance, not first inside the template.
    if (!ApplyObject(*obj, def, scope, true)) return nullptr;
    return obj;
}

bool SceneBuilder::ApplyObject(SceneObject& obj, const Json& def, const std::string& scope, bool fromTemplate)
{
    // Named as it was before this definition renames it.
    const std::string who = obj.id.empty() ? obj.name : obj.id;
    for (auto it = def.begin(); it != def.end(); ++it)
        if (!KnownKey(it.key())) return Fail(who, "unknown key '" + it.key() + "'");
    if (!ApplyLabels(obj, def, who) || !ApplyPlacement(obj, def, who)) return false;
    if (def.contains("components") && !ApplyComponents(obj, def["components"], scope)) return false;
    return !def.contains("children") || ApplyChildren(obj, def["children"], scope, fromTemplate, who);
}

bool SceneBuilder::ApplyLabels(SceneObject& obj, const Json& def, const std::string& who)
{
    if (def.contains("name")) {
        if (!def["name"].is_string()) return Fail(who, "'name' must be a string");
        obj.name = def["name"].get<std::string>();
    }
    if (def.contains("tag")) {
        if (!def["tag"].is_string()) return Fail(who, "'tag' must be a string");
        obj.tag = def["tag"].get<std::string>();
        // Kept: a tag is only a label, but one nobody compares against is most often a misspelling.
        if (!Tags::IsKnown(obj.tag)) Log::Warning(Where() + ": object '" + who + "': unknown tag '" + obj.tag + "'");
    }
    if (def.contains("layer")) {
        const Json& l = def["layer"];
        // get<int> is reached only for whole numbers that pass the range check; a value such as
        // 2.5 becomes -1 and is refused below.
        bool wholeNumber = l.is_number_integer() && JsonFieldReader::RangeProblem(l).empty();
        int layer = l.is_string() ? Layers::NameToLayer(l.get<std::string>()) : (wholeNumber ? l.get<int>() : -1);
        if (layer < 0 || layer >= Layers::kCount) return Fail(who, "unknown layer " + l.dump());
        obj.SetLayer(layer);
    }
    if (def.contains("active")) {
        if (!def["active"].is_boolean()) return Fail(who, "'active' must be true or false");
        obj.SetActive(def["active"].get<bool>());
    }
    return true;
}

bool SceneBuilder::ApplyPlacement(SceneObject& obj, const Json& def, const std::string& who)
{
    // All three are checked before the first one is applied.
    for (const char* key : {"position", "rotation", "scale"})
        if (def.contains(key))
            if (std::string p = JsonFieldReader::RangeProblem(def[key]); !p.empty())
                return Fail(who, std::string("'") + key + "': " + p);
    if (def.contains("position")) {
        float f[3]{};
        if (!JsonFieldReader::ParseVector(def["position"], f, 2, 3)) return Fail(who, "'position' must be [x, y] or [x, y, z]");
        obj.transform().SetLocalPosition({f[0], f[1], f[2]});
    }
    if (def.contains("rotation")) {
        if (!def["rotation"].is_number()) return Fail(who, "'rotation' must be a number of degrees");
        obj.transform().SetLocalRotation(def["rotation"].get<float>());
    }
    if (def.contains("scale")) {
        // Starts at 1 where position starts at 0, because the list may leave out z.
        float f[3]{1, 1, 1};
        if (!JsonFieldReader::ParseVector(def["scale"], f, 2, 3)) return Fail(who, "'scale' must be [x, y] or [x, y, z]");
        obj.transform().SetLocalScale({f[0], f[1], f[2]});
    }
    return true;
}

bool SceneBuilder::ApplyChildren(SceneObject& obj, const Json& list, const std::string& scope, bool fromTemplate,
                                 const std::string& who)
{
    if (!list.is_array()) return Fail(who, "'children' must be a list");
    // An instance's child with the id of a template child changes that child.
    std::string childScope = fromTemplate ? (obj.id.empty() ? scope : obj.id + "/") : scope;
    for (const Json& c : list) {
        SceneObject* existing = fromTemplate ? TemplateChild(c, childScope) : nullptr;
        if (existing) {
            // The change is applied in place and with the outer scope, like the other values of
            // the instance.
            if (!ApplyObject(*existing, c, scope, false)) return false;
        } else if (!BuildObject(c, scope, &obj)) {
            return false;
        }
    }
    return true;
}

SceneObject* SceneBuilder::TemplateChild(const Json& def, const std::string& childScope) const
{
    // A definition with its own "template" makes a new child. Malformed ones also give null, so
    // that BuildObject reports them. Plain nesting adds nothing to a scope, so a template's
    // grandchild "tip" is found as "player/tip" too, and an instance can list it directly.
    if (!def.is_object() || !def.contains("id") || !def["id"].is_string() || def.contains("template")) return nullptr;
    auto found = ids_.find(childScope + def["id"].get<std::string>());
    return found == ids_.end() ? nullptr : found->second;
}

bool SceneBuilder::ApplyComponents(SceneObject& obj, const Json& list, const std::string& scope)
{
    std::string who = obj.id.empty() ? obj.name : obj.id;
    if (!list.is_array()) return Fail(who, "'components' must be a list");
    for (const Json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return Fail(who, "each component needs a \"type\"");
        std::string type = c["type"].get<std::string>();
        Component* target = nullptr;
        // An object gets one component per type through this list: a second entry of the same
        // type, in an instance or in the same list, changes the existing component.
        for (auto& existing : obj.components())
            if (type == existing->TypeName()) target = existing.get();
        if (!target) {
            auto made = ComponentRegistry::Create(type);
            if (!made) return Fail(who, "unknown component type '" + type + "'");
            target = &obj.AddComponent(std::move(made));
        }
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) return Fail(who, "'enabled' must be true or false");
            // Takes effect at once, while the fields wait for ApplyFields.
            target->SetEnabled(c["enabled"].get<bool>());
        }
        // Recorded now because templateStack_ is empty again by the time ApplyFields reports
        // errors.
        std::string file = templateStack_.empty() ? file_ : SceneLoader::TemplatePath(templateStack_.back());
        // A template's entries are queued before those of its instance, so ApplyFields writes the
        // instance's values last and they win.
        pending_.push_back({target, &c, scope, file, who});
    }
    return true;
}

bool SceneBuilder::ApplyFields()
{
    for (auto& p : pending_) {
        std::string scope = p.scope;
        JsonFieldReader reader(*p.fields, [&](const std::string& id) -> SceneObject* {
            // Innermost scope first, then each enclosing one.
            std::string s = scope;
            while (true) {
                auto it = ids_.find(s + id);
                if (it != ids_.end()) return it->second;
                if (s.empty()) return nullptr;
                // Starting at size - 2 skips the trailing slash. For "player/gun/" the search
                // starts at 9 and finds the slash at 6, leaving "player/"; the next cut finds none
                // and leaves the empty outermost scope.
                size_t cut = s.find_last_of('/', s.size() - 2);
                s = cut == std::string::npos ? "" : s.substr(0, cut + 1);
            }
        });
        if (!reader.Read(*p.component)) {
            error_ = p.file + ": object '" + p.object + "': " + reader.error();
            return false;
        }
        // Warnings are logged but do not stop the build.
        for (auto& w : reader.warnings()) Log::Error(p.file + ": object '" + p.object + "': " + w);
    }
    // Only now, when an instance's own values have been laid over its template's.
    for (auto& p : pending_) {
        // Checking inside the first loop would reject a template that leaves a required field for
        // its instance to fill.
        std::string missing = p.component->MissingFields();
        if (missing.empty()) continue;
        const SceneObject& obj = p.component->gameObject();
        error_ = file_ + ": object '" + (obj.id.empty() ? obj.name : obj.id) + "': " + missing;
        return false;
    }
    return true;
}
