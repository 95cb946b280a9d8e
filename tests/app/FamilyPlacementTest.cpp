#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/ComponentCatalog.hpp"

// Every object family the game has is placed in some level or course segment,
// so a player meets it. The families are the catalogue's level-object types
// and trigger scripts; a scene places a family when an object of it, or one
// of its templates (followed down through children, box payloads and
// "Prefabs/..." paths), carries the type, or a trigger zone runs the script.
// A family that no map can hold is listed below with the reason.

namespace {

using Json = nlohmann::json;
const std::string kAssets = SNW_ASSET_DIR;

// Families a level cannot place, and why.
const std::map<std::string, std::string> kNotPlaceable = {
    {"BrickPartController", "debris thrown by the level's BrickPartPool when a brick breaks"},
    {"ExplosionController", "made by a bomb or a rocket when it goes off"},
    {"CharacterHero_Move", "the keyboard-driven physics character of the movers demo, not a level object"},
    {"InputManager", "the physics character's keyboard reader, with it in the movers demo"},
    {"PlaygroundRestart", "restarts the demo scenes after a death; a level restarts through its HUD"},
    {"SolutionReplay", "the hint's solution scene replays a script; it is no level object"},
    {"ArrowController", "the arrow in flight: the bow and the arrow shooters make it from templates/Arrow.json"},
};

// Families no level or course segment uses yet: the next levels' to-do
// list. Where a demo scene shows one in play it is named, and checked, so the
// list cannot go stale; an empty name is a family no scene has placed yet. A
// family leaves this list when a level places it.
const std::map<std::string, std::string> kShownInDemoOnly = {
};

// What a box releases, by payload number, when it holds no placed object.
const std::map<int, std::string> kPayloadTemplates = {
    {0, "Coin"}, {1, "RoundGoomba"}, {2, "RoundGoomba"}, {3, "Coin"}, {6, "RoundGoomba"},
    {7, "ShellGoomba"}, {8, "CollectibleArrow"}, {9, "Grabby"},
};
constexpr const char* kPrefabPrefix = "Prefabs/";

Json ReadJson(const std::string& path)
{
    std::ifstream in(path);
    return in ? Json::parse(in, nullptr, false) : Json();
}

class Placements {
public:
    void Scene(const std::string& path) { Objects(ReadJson(path)["objects"]); }
    const std::set<std::string>& used() const { return used_; }
    const std::vector<std::string>& problems() const { return problems_; }

private:
    void Template(const std::string& name)
    {
        if (!templates_.insert(name).second) return;
        Json t = ReadJson(kAssets + "/templates/" + name + ".json");
        if (!t.is_object() || !t.contains("object")) {
            problems_.push_back("template " + name + " cannot be read");
            return;
        }
        Object(t["object"]);
    }
    void Objects(const Json& list)
    {
        if (!list.is_array()) return;
        for (const Json& o : list) Object(o);
    }
    void Object(const Json& o)
    {
        if (!o.is_object()) return;
        if (o.contains("template") && o["template"].is_string()) Template(o["template"]);
        if (o.contains("components") && o["components"].is_array())
            for (const Json& c : o["components"]) Component(c);
        Objects(o.value("children", Json()));
    }
    void Component(const Json& c)
    {
        if (!c.is_object()) return;
        const std::string type = c.value("type", "");
        used_.insert(type);
        if (type == "TriggerController" && c.contains("script") && c["script"].is_string()) used_.insert(c["script"]);
        if (type == "BoxController" && c.contains("payload") && c["payload"].is_number_integer()) {
            auto it = kPayloadTemplates.find(c["payload"].get<int>());
            if (it != kPayloadTemplates.end()) Template(it->second);
        }
        for (const auto& [field, value] : c.items())
            if (value.is_string() && value.get<std::string>().rfind(kPrefabPrefix, 0) == 0)
                Template(value.get<std::string>().substr(std::string(kPrefabPrefix).size()));
    }

    std::set<std::string> used_;
    std::set<std::string> templates_;
    std::vector<std::string> problems_;
};

// The five levels and the course (whose segments are its templates).
std::vector<std::string> LevelAndCourseScenes()
{
    std::vector<std::string> scenes = {kAssets + "/scenes/GameScene.json"};
    for (const auto& entry : std::filesystem::directory_iterator(kAssets + "/levels"))
        if (entry.path().extension() == ".tmj")
            scenes.push_back(kAssets + "/scenes/" + entry.path().stem().string() + ".json");
    return scenes;
}

Placements PlaceEverything()
{
    Placements p;
    for (const std::string& scene : LevelAndCourseScenes()) p.Scene(scene);
    return p;
}

TEST(FamilyPlacementTest, EveryFamilyIsPlacedInALevelOrSegmentOrSaysWhyNot)
{
    ComponentCatalog::RegisterAll();
    const auto& families = ComponentCatalog::LevelFamilies();
    ASSERT_FALSE(families.empty()) << "the catalogue lists no level-object families";
    Placements placed = PlaceEverything();
    EXPECT_TRUE(placed.problems().empty()) << placed.problems().front();

    std::string missing;
    for (const std::string& family : families)
        if (!placed.used().count(family) && !kNotPlaceable.count(family) && !kShownInDemoOnly.count(family))
            missing += " " + family;
    EXPECT_TRUE(missing.empty()) << "placed in no level or course segment, and not listed as not placeable:"
                                 << missing;
}

TEST(FamilyPlacementTest, EveryFamilyLeftForTheNextLevelsIsInPlayInItsDemo)
{
    ComponentCatalog::RegisterAll();
    const Placements levels = PlaceEverything();
    for (const auto& [family, demo] : kShownInDemoOnly) {
        EXPECT_FALSE(levels.used().count(family)) << family << " is placed in a level now: take it off the list";
        if (demo.empty()) continue;
        Placements shown;
        shown.Scene(kAssets + "/scenes/" + demo + ".json");
        EXPECT_TRUE(shown.used().count(family)) << family << " is not in " << demo << " as the list says";
    }
}

TEST(FamilyPlacementTest, TheNotPlaceableListNamesOnlyRealFamiliesThatNoSceneHolds)
{
    ComponentCatalog::RegisterAll();
    const auto& families = ComponentCatalog::LevelFamilies();
    Placements placed = PlaceEverything();
    for (const auto& [family, reason] : kNotPlaceable) {
        EXPECT_TRUE(std::find(families.begin(), families.end(), family) != families.end())
            << family << " is listed as not placeable but the catalogue has no such family";
        EXPECT_FALSE(placed.used().count(family)) << family << " is listed as not placeable but a level places it";
    }
}

} // namespace
