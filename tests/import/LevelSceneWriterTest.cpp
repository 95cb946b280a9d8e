/*
 * Imports small generated maps and checks the result in two ways: by reading the written scene as
 * JSON, or by loading one of its objects into an engine and measuring its components. Import must
 * succeed first, because it fills text_, which SceneObjectJson and Loaded then read. A map
 * object's name becomes its scene id, so a test names whatever it wants to look up. Positions are
 * worked out from 16 pixels or 0.6 units to a tile, on a floor whose top is at 1.2 units.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <string>

#include "LevelSceneWriter.hpp"
#include "TiledMap.hpp"
#include "app/ComponentCatalog.hpp"
#include "motion/PipeController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/DialogBlockController.hpp"
#include "triggers/PortalController.hpp"
#include "triggers/SpriteLabel.hpp"

// Small maps written to a temporary folder, imported the way the build does,
// and the scene they give loaded back into an engine.
namespace {

using Json = nlohmann::ordered_json;

// Holds the temporary folder, the engine and the last scene text that the helpers share. The
// engine serves both the import and the loading of its result.
class LevelSceneWriterTest : public ::testing::Test {
protected:
    LevelSceneWriterTest()
    {
        // Component types and systems have to be there before a test imports a map or loads a
        // scene that uses them.
        ComponentCatalog::RegisterAll();
        engine_.AddSystem<PhysicsWorld>();
        engine_.AddSystem<Input>();
    }

    // A map 40 x 10 tiles with a floor two tiles deep, the player and `objects`.
    bool Import(const std::string& sceneName, Json objects, std::string& error, Json mapProperties = Json::array())
    {
        // The tileset is written into the map itself. Its one tile has id 0 and firstgid is 1, so
        // gid 1 in the ground layer means ground.
        Json tiles = Json::array({{{"id", 0}, {"properties", {{{"name", "kind"}, {"type", "string"}, {"value", "ground"}}}}}});
        Json data = Json::array();
        // Rows count from the top, so rows 8 and 9 are the two lowest and the floor's top is at 2
        // * 0.6 = 1.2 units.
        for (int row = 0; row < 10; ++row)
            for (int x = 0; x < 40; ++x) data.push_back(row >= 8 ? 1 : 0);
        // Objects came by value, so the caller's list doesn't gain a player. The player takes id
        // 1, which leaves the other ids to the tests.
        objects.push_back(Tile("Player", 1, 2, 2));
        Json map = {{"orientation", "orthogonal"}, {"tilewidth", 16}, {"tileheight", 16}, {"width", 40}, {"height", 10},
                    {"properties", mapProperties},
                    {"tilesets", {{{"firstgid", 1}, {"tiles", tiles}}}},
                    {"layers",
                     {{{"type", "tilelayer"}, {"name", "Ground"}, {"data", data}},
                      {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", objects}}}}};
        // The scene name becomes the file name, which error messages begin with and from which a
        // level's number is taken.
        const std::string file = folder_.File(sceneName + ".tmj");
        std::ofstream(file) << map.dump();
        TiledMap tiled;
        // Load and Write run in that order and stop at the first failure, so error tells of that
        // step only.
        if (!tiled.Load(file, error) || !LevelSceneWriter(engine_, SNW_SOURCE_DIR "/assets/worlds").Write(tiled, text_, error)) return false;
        return true;
    }
    // A tile object of `kind` whose bottom-left corner is at tile (x, y), y counted from the map's bottom.
    static Json Tile(const std::string& kind, int id, int x, int y, Json properties = Json::array())
    {
        // Tiled gives a tile object's y at its bottom edge, counted downwards, hence the flip: y =
        // 2 gives (10 - 2) * 16 = 128, the top of the floor. The explicit type decides the kind,
        // although every such object shows gid 1.
        return {{"id", id}, {"type", kind}, {"gid", 1}, {"x", x * 16}, {"y", (10 - y) * 16},
                {"width", 16}, {"height", 16}, {"properties", properties}};
    }
    // No type is written; the value's own JSON type tells a number from a string or a boolean.
    static Json Property(const std::string& name, Json value) { return {{"name", name}, {"value", value}}; }

    // The imported object `id` alone, loaded from a scene file as the game loads one.
    SceneObject& Loaded(const std::string& id)
    {
        // With nothing else in the scene, only the object itself and its children can be examined,
        // not what it refers to elsewhere in the level.
        Json scene = {{"scene", "Trial"}, {"objects", Json::array({SceneObjectJson(id)})}};
        const std::string path = folder_.File("Only.json");
        std::ofstream(path) << scene.dump();
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // return a reference.
        EXPECT_TRUE(engine_.LoadSceneNow(path, error)) << error;
        // The reference handed back belongs to the engine's object list. Copy what is needed from
        // it before the next call loads another scene.
        for (const auto& o : engine_.objects())
            if (o->id == id) return *o;
        throw std::runtime_error("no object " + id + " in\n" + text_);
    }
    // Searches the top-level objects of the last written scene, not their children, and gives null
    // when no id matches.
    Json SceneObjectJson(const std::string& id) const
    {
        const Json scene = Json::parse(text_);
        for (const Json& o : scene["objects"])
            if (o.value("id", "") == id) return o;
        return {};
    }

    TempDataFolder folder_;
    Engine engine_;
    // The scene text of the last Import; a later import writes over it.
    std::string text_;
};

TEST_F(LevelSceneWriterTest, PortalsTakeTheEditorsNumbersStartEndBlueYellow)
{
    // The expected types are spelled out by name, so a change in the enum's order can't shift both
    // sides of the comparison together.
    const std::pair<int, QV::PortalType> cases[] = {{0, QV::PortalType::StartLevel},
                                                    {1, QV::PortalType::EndLevel},
                                                    {2, QV::PortalType::Blue},
                                                    {3, QV::PortalType::Yellow}};
    for (const auto& [editor, type] : cases) {
        std::string error;
        Json portal = Tile("Portal", 5, 10, 2, {Property("portalType", editor)});
        portal["name"] = "gate";
        ASSERT_TRUE(Import("Trial", {portal}, error)) << error;
        EXPECT_EQ(Loaded("gate").GetComponent<QV::PortalController>()->type, type) << "editor number " << editor;
    }
    std::string error;
    // 4 is one past the last editor number. The object has no name here, so the message identifies
    // it by kind and id, as "Portal 5".
    EXPECT_FALSE(Import("Trial", {Tile("Portal", 5, 10, 2, {Property("portalType", 4)})}, error));
    EXPECT_NE(error.find("Portal 5 property 'portalType'"), std::string::npos) << error;
}

TEST_F(LevelSceneWriterTest, APipeStandsOnItsFootAndReachesItsHeight)
{
    std::string error;
    // The foot is at tile (10, 2), so x starts at 10 * 0.6 = 6.0 and y at 2 * 0.6 = 1.2. Three
    // tiles of height put the top at 1.2 + 1.8 = 3.0, and the mouth takes the uppermost 0.6 of
    // that.
    Json pipe = Tile("LevelPipe", 6, 10, 2, {Property("heightTiles", 3)});
    pipe["name"] = "pipe";
    ASSERT_TRUE(Import("Trial", {pipe}, error)) << error;
    SceneObject& made = Loaded("pipe");
    auto* controller = made.GetComponent<QV::PipeController>();
    // Stops the test here, since the lines below follow the controller's pointers to its two
    // parts.
    ASSERT_NE(controller, nullptr);
    const Bounds mouth = controller->top->GetComponent<BoxCollider>()->bounds();
    const Bounds body = controller->bottom->GetComponent<BoxCollider>()->bounds();
    const Bounds zone = made.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(mouth.min.x, 6.0f, 1e-4f) << "the left edge is the tile's";
    EXPECT_NEAR(mouth.max.x, 7.2f, 1e-4f);
    EXPECT_NEAR(body.min.y, 1.2f, 1e-4f) << "the foot stands on the floor";
    EXPECT_NEAR(mouth.max.y, 3.0f, 1e-4f) << "three tiles tall";
    EXPECT_NEAR(mouth.min.y, 2.4f, 1e-4f);
    // The point is the middle of the pipe's width, 0.1 above the mouth's upper edge.
    EXPECT_TRUE(zone.Contains({6.6f, 3.1f})) << "the entry zone is over the mouth";
}

TEST_F(LevelSceneWriterTest, ADialogBlockSitsOnItsTileLikeABlock)
{
    std::string error;
    // The part before the slash picks a child of the template, the rest a component and its field.
    Json talk = Tile("DialogBlock", 7, 10, 5, {Property("msg/SpriteLabel.text", "Hello")});
    Json block = Tile("Block", 8, 12, 5);
    talk["name"] = "talk";
    block["name"] = "block";
    ASSERT_TRUE(Import("Trial", {talk, block}, error)) << error;
    // Each call loads its object into a scene of its own, so the two heights are compared as plain
    // numbers.
    EXPECT_NEAR(Loaded("talk").transform().position().y, Loaded("block").transform().position().y, 1e-4f);
    // The middle of column 10: 10.5 * 0.6 = 6.3.
    EXPECT_NEAR(Loaded("talk").transform().position().x, 6.3f, 1e-4f);
    SceneObject& talking = Loaded("talk");
    auto* controller = talking.GetComponent<QV::DialogBlockController>();
    ASSERT_TRUE(controller && controller->msg);
    EXPECT_EQ(controller->msg->gameObject().GetComponent<Snarewood::SpriteLabel>()->text, "Hello") << "a child's field set from the map";
}

TEST_F(LevelSceneWriterTest, AGroundTileFillsItsCellLikeABlock)
{
    std::string error;
    Json tile = Tile("GroundTile", 7, 10, 5);
    Json block = Tile("Block", 8, 12, 5);
    tile["name"] = "tile";
    block["name"] = "block";
    ASSERT_TRUE(Import("Trial", {tile, block}, error)) << error;
    // Bounds are copied out here, so they outlast the loading of the block on the next line.
    const Bounds t = Loaded("tile").GetComponent<BoxCollider>()->bounds();
    const Bounds b = Loaded("block").GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(t.min.y, b.min.y, 1e-4f) << "the same row as a block";
    EXPECT_NEAR(t.max.y, b.max.y, 1e-4f);
    // Columns 10 and 12 are two apart, and 2 * 0.6 = 1.2.
    EXPECT_NEAR(t.min.x, b.min.x - 1.2f, 1e-4f) << "two cells left of the block";
    EXPECT_NEAR(t.max.x - t.min.x, 0.6f, 1e-4f);
}

TEST_F(LevelSceneWriterTest, ALevelsGameStateKnowsWhichLevelItIs)
{
    // The index is the number in the scene's name less one, so Level1 is 0.
    const std::pair<const char*, int> cases[] = {{"Level1", 0}, {"Level3", 2}, {"Level5", 4}};
    for (const auto& [scene, index] : cases) {
        std::string error;
        ASSERT_TRUE(Import(scene, Json::array(), error)) << error;
        // The default of -1 equals none of the expected indices, so a missing field fails the
        // check.
        EXPECT_EQ(SceneObjectJson("gameState")["components"][0].value("currentLevel", -1), index) << scene;
    }
    // Names that lack the word, lack the number or don't have digits straight after "Level" must
    // leave the field out, rather than write a made-up index.
    for (const char* other : {"Trial", "Level", "LevelX", "Levels2"}) {
        std::string error;
        ASSERT_TRUE(Import(other, Json::array(), error)) << error;
        EXPECT_FALSE(SceneObjectJson("gameState")["components"][0].contains("currentLevel")) << other;
    }
}

TEST_F(LevelSceneWriterTest, SceneryKindsHaveTemplates)
{
    // An import that succeeds is the whole check, because a kind without a template is refused.
    for (const char* kind : {"Cloud", "Hill", "Bush"}) {
        std::string error;
        Json scenery = Tile(kind, 9, 10, 2);
        scenery["name"] = "scenery";
        EXPECT_TRUE(Import("Trial", {scenery}, error)) << kind << ": " << error;
    }
}


// Hazards whose controllers read a record: each hangs at the bottom middle of
// the rectangle drawn for it, not at the scene's origin.
TEST_F(LevelSceneWriterTest, HazardsHangWhereTheMapDrawsThem)
{
    for (const std::string kind : {"Piano", "WreckingBallFromRight", "HangingWreckingBall"}) {
        std::string error;
        // Without a gid this is a plain rectangle, whose y is its top edge, unlike a tile
        // object's. The bottom is at pixel 64 + 16 = 80 of 160, five tiles up or 3.0 units, and
        // the middle is at (160 + 8) / 16 * 0.6 = 6.3.
        Json hazard = {{"id", 9},     {"name", "hazard"}, {"type", kind},  {"x", 10 * 16},
                       {"y", 4 * 16}, {"width", 16},      {"height", 16}, {"properties", Json::array()}};
        ASSERT_TRUE(Import("Trial", {hazard}, error)) << kind << ": " << error;
        const Vector3 at = Loaded("hazard").transform().position();
        EXPECT_NEAR(at.x, 6.3f, 1e-4f) << kind;
        EXPECT_NEAR(at.y, 3.0f, 1e-4f) << kind << ": five tiles up, the rectangle's bottom";
    }
}

// Boxes and walkers name the zones that get them by the zones' ids; the
// scene file carries each zone's list, in the map's order, after any list the
// map gives the zone itself.
TEST_F(LevelSceneWriterTest, ObjectsThatArmZonesAreWrittenIntoTheZonesEntities)
{
    auto zone = [](int id, const std::string& name, Json properties) {
        return Json{{"id", id}, {"name", name}, {"type", "TriggerZone"}, {"x", 20 * 16}, {"y", 4 * 16},
                    {"width", 32}, {"height", 32}, {"properties", properties}};
    };
    auto named = [](Json object, const std::string& name) {
        object["name"] = name;
        return object;
    };
    // The zones come before the objects that name them, so their lists can't be complete until the
    // whole map has been read. The last box names a zone that doesn't exist, and the import still
    // has to succeed.
    const Json objects = {
        zone(10, "rain", {Property("script", "BreakableBox")}),
        zone(11, "quiet", {Property("script", "BreakableBox")}),
        zone(12, "listed", {Property("script", "BreakableBox"), Property("TriggerController.entities", R"(["@plain"])")}),
        named(Tile("Box", 20, 5, 5, {Property("trigger1", "rain")}), "boxA"),
        named(Tile("Box", 21, 6, 5, {Property("trigger1", "listed")}), "boxB"),
        named(Tile("Box", 22, 7, 5), "plain"),
        named(Tile("RoundGoomba", 23, 8, 2, {Property("activateTrigger", "rain")}), "walker"),
        named(Tile("Box", 24, 9, 5, {Property("trigger1", "nowhere")}), "lost"),
    };
    std::string error;
    ASSERT_TRUE(Import("Trial", objects, error)) << error;
    // Kept aside because the second import replaces text_.
    const std::string first = text_;
    // Gives an empty list both for a zone without entities and for an object without a
    // TriggerController, so "quiet" passes when the field is simply left out.
    auto entities = [this](const std::string& id) {
        const Json object = SceneObjectJson(id);
        for (const Json& c : object["components"])
            if (c.value("type", "") == "TriggerController") return c.value("entities", Json::array());
        return Json::array();
    };
    // The box has id 20 and the walker 23, and the list keeps that order even though their
    // properties have different names.
    EXPECT_EQ(entities("rain"), Json::array({"@boxA", "@walker"}));
    EXPECT_EQ(entities("quiet"), Json::array());
    // The zone's own entry stays first and the box that names the zone is added behind it.
    EXPECT_EQ(entities("listed"), Json::array({"@plain", "@boxB"}));

    ASSERT_TRUE(Import("Trial", objects, error)) << error;
    EXPECT_EQ(text_, first) << "the same map writes the same scene";
}

TEST_F(LevelSceneWriterTest, AFieldPropertyMustNameACatalogueFieldOfItsType)
{
    // Covers a good value, a misspelt field, a misspelt component and two values of the wrong
    // type; a number doesn't pass for a boolean.
    struct Case {
        const char* property;
        Json value;
        const char* problem; // empty: imports
    };
    const Case cases[] = {
        {"RoundGoombaController.speed", 2.5, ""},
        {"RoundGoombaController.speeed", 2.5, "property 'RoundGoombaController.speeed': RoundGoombaController has no field 'speeed'"},
        {"RoundGoombaControler.speed", 2.5, "property 'RoundGoombaControler.speed': the game has no component 'RoundGoombaControler'"},
        {"RoundGoombaController.speed", "fast", "property 'RoundGoombaController.speed': should be a number"},
        {"RoundGoombaController.active", 1, "property 'RoundGoombaController.active': should be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        std::string error;
        // The object is left unnamed, so the error calls it "RoundGoomba 7" with nothing between
        // the id and the problem.
        const bool imported = Import("Misspelt", Json::array({Tile("RoundGoomba", 7, 10, 2, {Property(c.property, c.value)})}), error);
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(imported) << error;
            continue;
        }
        ASSERT_FALSE(imported);
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(error.rfind("Misspelt.tmj: RoundGoomba 7 ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

// A map may start its view short of its right end, at a marker it names.
TEST_F(LevelSceneWriterTest, TheViewsFirstRightLimitIsTheMarkerTheMapNames)
{
    // Either problem or marker is filled in: a case that is refused has no scene to look in.
    struct Case {
        const char* limit; // the map property's value; empty: none
        const char* world;
        const char* problem; // empty: imports
        const char* marker;  // FollowTarget's cameraMax when it imports
    };
    const Case cases[] = {
        {"", "cavern", "", "@cameraMax"},
        {"gate", "cavern", "", "@gate"},
        {"nowhere", "cavern", "map property 'cameraMax': no object named 'nowhere' in the map", ""},
        {"gate", "castle", "map property 'cameraMax': the world 'castle' has a camera without a right limit", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + " in " + c.world);
        Json properties = {Property("world", c.world)};
        // An empty limit leaves the property out altogether, which is how the default marker is
        // tested.
        if (*c.limit) properties.push_back(Property("cameraMax", c.limit));
        // From pixel 32 down to 32 + 96 = 128, so the marker stands on the floor. Its middle is
        // (320 + 8) / 16 * 0.6 = 12.3.
        Json gate = {{"id", 9},     {"name", "gate"}, {"type", "CameraLimit"}, {"x", 20 * 16},
                     {"y", 2 * 16}, {"width", 16},    {"height", 96},          {"properties", Json::array()}};
        std::string error;
        const bool imported = Import("Trial", {gate}, error, properties);
        if (*c.problem) {
            ASSERT_FALSE(imported);
            // Compares the whole message, so rewording it in the importer means changing these
            // cases.
            EXPECT_EQ(error, std::string("Trial.tmj: ") + c.problem);
            continue;
        }
        ASSERT_TRUE(imported) << error;
        std::string marker;
        const Json camera = SceneObjectJson("camera");
        // Found by type, since the place of FollowTarget among the components may differ between
        // camera templates.
        for (const Json& component : camera["components"])
            if (component.value("type", "") == "FollowTarget") marker = component.value("cameraMax", "");
        EXPECT_EQ(marker, c.marker);
        EXPECT_NEAR(Loaded("gate").transform().position().x, 12.3f, 1e-4f) << "the middle of its rectangle";
    }
}

} // namespace

// The touch shoot button looses the level's own bow; without one it is left unbound.
TEST_F(LevelSceneWriterTest, TheHudsShootButtonLoosesTheLevelsBow)
{
    // An empty target means the button stays unbound. Bow is such a case: its name alone doesn't
    // make it the weapon the button fires.
    const std::pair<const char*, const char*> cases[] = {
        {"Longbow", "@bow"}, {"ArrowShooter", "@bow"}, {"Bow", ""}, {"Block", ""}};
    for (const auto& [kind, target] : cases) {
        std::string error;
        Json bow = Tile(kind, 7, 10, 5);
        // Every kind gets the same name, so a binding can only come from the kind of the object.
        bow["name"] = "bow";
        ASSERT_TRUE(Import("Trial", {bow}, error)) << error;
        const Json hud = SceneObjectJson("hud");
        std::string bound;
        // The button is a child of the HUD, which SceneObjectJson doesn't search for by itself. A
        // missing child and a missing target both leave bound empty.
        for (const Json& child : hud.value("children", Json::array()))
            if (child.value("id", "") == "shootArrow") bound = child["components"][0].value("target", "");
        EXPECT_EQ(bound, target) << kind;
    }
}
