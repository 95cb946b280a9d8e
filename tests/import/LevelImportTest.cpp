/*
 * Checks that a small Tiled map becomes the expected scene, and that a broken map is refused with
 * a single-line error. The fixture holds one map as JSON in memory. A case edits it through the
 * helpers or by index, then calls Import, which saves it, loads it with TiledMap and passes it to
 * LevelSceneWriter. Expected numbers follow from two scales: a tile is 16 pixels in the map and
 * 0.6 units in the scene, and y runs down in the map but up in the scene. Worlds, sprites, tunes
 * and templates are read from the source tree, so changing those assets can fail these cases too.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "LevelSceneWriter.hpp"
#include "TiledMap.hpp"
#include "app/ComponentCatalog.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/LogCapture.hpp"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// A small map written to a temporary folder beside a copy of the game's
// tileset: 10 x 4 tiles, the bottom row ground, and the objects a case adds.
class LevelImportTest : public ::testing::Test {
public:
    static constexpr int kPlayerTile = 3; // firstgid 1 + the tileset's third tile
    // Counted like the player's: firstgid 1 plus the tileset's fourth tile.
    static constexpr int kBrickTile = 4;

    LevelImportTest()
    {
        // The component types and both systems are in place before any case hands the engine to a
        // LevelSceneWriter.
        ComponentCatalog::RegisterAll();
        engine.AddSystem<PhysicsWorld>();
        engine.AddSystem<Input>();
        fs::create_directories(dir);
        // The map names its tileset by bare file name, so the copy has to lie in the same folder
        // as LevelT.tmj.
        fs::copy_file(fs::path(SNW_SOURCE_DIR) / "assets/levels/snarewood.tsj", dir / "snarewood.tsj",
                      fs::copy_options::overwrite_existing);
        Json data = Json::array();
        // Cells run row by row from the top, so indices 30 to 39 are the bottom row of the 10 x 4
        // map; gid 1 is ground and 0 is air.
        for (int i = 0; i < 40; ++i) data.push_back(i >= 30 ? 1 : 0);
        // Add and the cases reach the layers by position: layer 0 must stay the ground and layer 1
        // the objects.
        map = {{"orientation", "orthogonal"}, {"tilewidth", 16}, {"tileheight", 16}, {"width", 10}, {"height", 4},
               {"tilesets", {{{"firstgid", 1}, {"source", "snarewood.tsj"}}}},
               {"layers",
                {{{"type", "tilelayer"}, {"name", "Ground"}, {"width", 10}, {"height", 4}, {"data", data}},
                 {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", Json::array()}}}}};
    }
    // The folder name depends on the process id alone, so cases run in one process share it;
    // removing it keeps one case's files from reaching the next.
    ~LevelImportTest() override { fs::remove_all(dir); }

    // Appends a tile object; x and y give its bottom-left corner in map pixels. The reference
    // points into the objects array, so use it at once: the next Add may move the elements.
    Json& Add(int gid, double x, double y, Json properties = Json::array(), const std::string& name = "")
    {
        Json& objects = map["layers"][1]["objects"];
        // Ids count up from 1 in the order of the calls. A player added first is 1 and the next
        // object 2, the number the expected error texts carry.
        objects.push_back({{"id", objects.size() + 1}, {"name", name}, {"gid", gid}, {"x", x}, {"y", y}, {"width", 16},
                           {"height", 16}, {"properties", properties}});
        return objects.back();
    }
    // The scene's objects by id, or the error.
    bool Import(Json& objects, std::string& error)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file.
        std::ofstream(dir / "LevelT.tmj") << map.dump();
        TiledMap tiled;
        std::string text;
        // A map that fails to load never reaches the writer, so error holds the message of the
        // first step that failed.
        if (!tiled.Load((dir / "LevelT.tmj").string(), error) || !LevelSceneWriter(engine, worlds.string()).Write(tiled, text, error))
            return false;
        Json scene = Json::parse(text);
        objects = Json::object();
        // Keyed by id, so the order in which the writer puts out its objects doesn't matter to a
        // case.
        for (const Json& o : scene["objects"]) objects[o["id"].get<std::string>()] = o;
        return true;
    }

    LogCapture log;
    Engine engine;
    fs::path dir = fs::temp_directory_path() / ("snw-import-" + std::to_string(::getpid()));
    fs::path worlds = fs::path(SNW_SOURCE_DIR) / "assets/worlds";
    Json map;

    void NameWorld(const std::string& name)
    {
        // Replaces the whole property list, so a second call swaps the world rather than adding
        // another.
        map["properties"] = Json::array({{{"name", "world"}, {"type", "string"}, {"value", name}}});
    }
    // A world of its own in the temporary folder, for the cases that break one.
    void OwnWorld(const std::string& name, const std::string& text)
    {
        // Import reads this member on each call, so later imports in the same case look in the
        // temporary folder as well, not among the shipped worlds.
        worlds = dir / "worlds";
        fs::create_directories(worlds);
        std::ofstream(worlds / (name + ".json")) << text;
        NameWorld(name);
    }
};

// Looks for a line that begins with "sprite", the name and a space. The closing space keeps a name
// from matching a longer one that starts the same way.
bool SpriteDefined(const std::string& name)
{
    for (const auto& entry : fs::directory_iterator(fs::path(SNW_SOURCE_DIR) / "assets/sprites")) {
        if (entry.path().extension() != ".sprites") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("sprite " + name + " ", 0) == 0) return true;
    }
    return false;
}

TEST_F(LevelImportTest, AMapBecomesItsGroundItsPlayerAndObjectsWithTheirRecords)
{
    // One tile in from the left, with its bottom edge at pixel 48, the top of the ground row. In
    // the scene x is (16 + 8) / 16 * 0.6 = 0.9 and y is (64 - 48) / 16 * 0.6 = 0.6.
    Add(kPlayerTile, 16, 48);
    Add(kBrickTile, 64, 16, Json::array({{{"name", "brickType"}, {"type", "int"}, {"value", 1}},
                                          {{"name", "triggerID"}, {"type", "string"}, {"value", "drop"}}}),
        "trap");
    Json objects;
    std::string error;
    ASSERT_TRUE(Import(objects, error)) << error;

    const Json& ground = objects["ground0"];
    EXPECT_EQ(ground["components"][0]["size"], Json::array({6.0, 0.6})) << "one collider for the row";
    EXPECT_EQ(ground["children"][0]["components"][0]["sprite"], "ground_top") << "grass where the air is open";
    EXPECT_EQ(objects["player"]["position"], Json::array({0.9, 0.6})) << "feet on the ground, in the tile's middle";
    const Json& brick = objects["trap"];
    EXPECT_EQ(brick["template"], "Brick");
    // x is (64 + 8) / 16 * 0.6 = 2.7. The bottom edge lies 64 - 16 = 48 pixels above the map's
    // foot, and half a tile more makes 56 / 16 * 0.6 = 2.1.
    EXPECT_EQ(brick["position"], Json::array({2.7, 2.1})) << "its tile's corner plus half a tile";
    EXPECT_EQ(brick["components"][0]["brickType"], 1);
    EXPECT_EQ(brick["components"][0]["triggerID"], "drop");
    EXPECT_EQ(objects["camera"]["components"][0]["target"], "@player");
}

// Every world a map can name: its ground, sky, darkness and tune reach the scene, its
// pictures and tune exist, and each backdrop strip covers the view wherever
// the camera goes in the level.
TEST_F(LevelImportTest, EveryWorldDressesTheLevelInItsOwnGroundSkyTuneAndBackdrop)
{
    // Added once, outside the loop: the same map is imported for each world, and a map must have
    // exactly one player.
    Add(kPlayerTile, 16, 48);
    int count = 0;
    for (const auto& entry : fs::directory_iterator(worlds)) {
        const std::string name = entry.path().stem().string();
        const Json world = Json::parse(std::ifstream(entry.path()));
        NameWorld(name);
        Json objects;
        std::string error;
        ASSERT_TRUE(Import(objects, error)) << name << ": " << error;
        ++count;
        const Json& ground = objects["ground0"];
        EXPECT_EQ(ground["components"][1]["sprite"], world["groundFill"]) << name;
        EXPECT_EQ(ground["children"][0]["components"][0]["sprite"], world["groundTop"]) << name;
        // The hard block doesn't occur in this map, so its sprite can only be looked up by name,
        // not found in the scene.
        for (const char* sprite : {"groundFill", "groundTop", "hardBlock"})
            EXPECT_TRUE(SpriteDefined(world[sprite])) << name << ": no sprite " << world[sprite];
        EXPECT_EQ(objects["music"]["components"][0]["clip"], world["music"]) << name;
        EXPECT_TRUE(fs::exists(fs::path(SNW_SOURCE_DIR) / "assets/music" / (world["music"].get<std::string>() + ".tune")))
            << name;
        const Json& camera = objects["camera"];
        EXPECT_EQ(camera["template"], world["camera"]) << name;
        // The darkness check below reads the same index, so it means something only if the Camera
        // is the second component.
        EXPECT_EQ(camera["components"][1]["type"], "Camera") << name;
        // A dark world darkens its camera; a lit one leaves the camera as it is.
        EXPECT_EQ(camera["components"][1].contains("darkness"), world.contains("darkness")) << name;
        int strips = 0;
        for (const Json& child : camera.value("children", Json::array())) {
            // Only children with an id count as backdrop strips; others the camera may carry are
            // passed over.
            if (!child.contains("id")) continue;
            ++strips;
            const Json t = Json::parse(
                std::ifstream(fs::path(SNW_SOURCE_DIR) / "assets/templates" / (child["template"].get<std::string>() + ".json")));
            const double factor = t["object"]["components"][1]["paralaxFactor"].get<double>();
            const double halfView = 9, level = 10 * 0.6;
            // The smaller the parallax factor, the longer the strip must be. The level is 6 units
            // wide, so a factor of 0.5 would need 2 * (9 + 6 / 0.5) = 42 units.
            EXPECT_GE(child["components"][0]["tiledSize"][0].get<double>(), 2 * (halfView + level / factor))
                << name << ": a strip too short leaves the sky bare";
            EXPECT_EQ(child["components"][1]["cameraT"], "@camera") << name;
        }
        EXPECT_EQ(strips, static_cast<int>(world["backdrop"].size())) << name;
    }
    // Also fails when the folder is empty and the loop checks nothing. Adding a world file means
    // raising this number.
    EXPECT_EQ(count, 5) << "meadow, cavern, gorge, castle, night wood";
}

TEST_F(LevelImportTest, GrassGrowsWhereverARunHasAirAboveEvenWhenItsFirstTileIsCovered)
{
    // Index 20 is the first cell of the third row, directly above index 30, where the ground run
    // starts.
    map["layers"][0]["data"][20] = 2; // a hard tile on the run's first ground tile
    Add(kPlayerTile, 48, 48);
    Json objects;
    std::string error;
    ASSERT_TRUE(Import(objects, error)) << error;
    const Json& ground = objects["ground0"];
    ASSERT_TRUE(ground.contains("children")) << "no grass at all: " << ground.dump();
    // Ten ground tiles less the covered one leave nine, and 9 * 0.6 = 5.4.
    EXPECT_EQ(ground["children"][0]["components"][0]["tiledSize"], Json::array({5.4, 0.6}))
        << "grass on the nine open tiles";
}

TEST_F(LevelImportTest, ABrokenMapNamesTheMapTheObjectAndTheProblem)
{
    // Each case gets the fixture as an argument and edits it through its public members; complaint
    // is a part of the expected error, not the whole text.
    struct Case {
        const char* what;
        std::function<void(LevelImportTest&)> breakIt;
        const char* complaint;
    } cases[] = {
        {"no player", [](LevelImportTest&) {}, "exactly one Player"},
        {"unknown kind",
         [](LevelImportTest& t) {
             t.Add(kPlayerTile, 16, 48);
             // The type set here names the object's kind in place of the one its tile stands for,
             // so a brick tile is enough to ask for any kind.
             t.Add(kBrickTile, 64, 16)["type"] = "Dragon";
         },
         "Dragon 2: no template 'Dragon'"},
        {"mistyped record value",
         [](LevelImportTest& t) {
             t.Add(kPlayerTile, 16, 48);
             t.Add(kBrickTile, 64, 16, Json::array({{{"name", "brickType"}, {"type", "string"}, {"value", "heavy"}}}),
                   "trap");
         },
         "Brick 2 'trap': element 5 item 1 is not a number"},
        {"reference to nothing",
         [](LevelImportTest& t) {
             t.Add(kPlayerTile, 16, 48);
             t.Add(kBrickTile, 64, 16,
                   Json::array({{{"name", "BrickController.onBreakTrigger"}, {"type", "string"}, {"value", "@nowhere"}}}));
         },
         "no object named 'nowhere'"},
        {"duplicate name",
         [](LevelImportTest& t) {
             t.Add(kPlayerTile, 16, 48);
             t.Add(kBrickTile, 64, 16, Json::array(), "twin");
             t.Add(kBrickTile, 96, 16, Json::array(), "twin");
         },
         "'twin' is not a free id"},
        {"ground of the wrong size",
         [](LevelImportTest& t) { t.map["layers"][0]["data"].erase(0); },
         "layer 'Ground' field 'data'"},
        {"box coin laid in the level",
         [](LevelImportTest& t) {
             t.Add(kPlayerTile, 16, 48);
             t.Add(kBrickTile, 64, 16)["type"] = "Coin";
         },
         "Coin 2 field 'Type': a Coin is what a box throws up; place a FloatingCoin"},
        {"world that does not exist",
         [](LevelImportTest& t) {
             t.Add(kPlayerTile, 16, 48);
             // Has to run before the OwnWorld cases, which point worlds at the temporary folder,
             // if it is to search the shipped worlds.
             t.NameWorld("moon");
         },
         "map property 'world': no world 'moon'"},
        {"world with a mistyped field",
         [](LevelImportTest& t) {
             t.Add(kPlayerTile, 16, 48);
             t.OwnWorld("bog", R"({"sky": "murky"})");
         },
         "assets/worlds/bog.json: field 'sky'"},
        {"world with a field nobody reads",
         [](LevelImportTest& t) {
             t.Add(kPlayerTile, 16, 48);
             t.OwnWorld("bog", R"({"skyy": "#000000"})");
         },
         "unknown field 'skyy'"},
        {"world whose darkness is no colour",
         [](LevelImportTest& t) {
             t.Add(kPlayerTile, 16, 48);
             t.OwnWorld("bog", R"({"darkness": 0.5})");
         },
         "assets/worlds/bog.json: field 'darkness'"},
        {"world whose backdrop is no strip",
         [](LevelImportTest& t) {
             t.Add(kPlayerTile, 16, 48);
             t.OwnWorld("bog", R"({"backdrop": ["Cloud"]})");
         },
         "backdrop template 'Cloud': needs a tiled SpriteRenderer"},
    };
    for (const Case& c : cases) {
        // Puts back what the previous case changed. Emptying the objects also restarts the ids at
        // 1, and the ground is rebuilt because one case removes a cell. The reset map has no
        // player, which is all the first case needs.
        map["layers"][1]["objects"] = Json::array();
        map.erase("properties");
        Json data = Json::array();
        for (int i = 0; i < 40; ++i) data.push_back(i >= 30 ? 1 : 0);
        map["layers"][0]["data"] = data;
        c.breakIt(*this);
        Json objects;
        std::string error;
        EXPECT_FALSE(Import(objects, error)) << c.what;
        // The message opens with the map's file name, whichever step or file the problem came
        // from.
        EXPECT_EQ(error.rfind("LevelT.tmj: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.complaint), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

} // namespace
