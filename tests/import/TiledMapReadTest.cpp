/*
 * Checks that TiledMap::Load answers badly formed input by returning false with a one-line
 * message, and never by throwing. Each case starts from a map and tileset known to load, spoils
 * one thing, writes both to a temporary folder and loads them. The message has to open with the
 * map's file name and name the field, tile or tileset at fault.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "TiledMap.hpp"

namespace {
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// A map with one tileset of its own and one object, broken one field at a time.
class TiledMapReadTest : public ::testing::Test {
public:
    // The members are public because the cases' lambdas reach them through a TiledMapReadTest
    // reference, which protected access would not allow from the test's derived class.
    TiledMapReadTest()
    {
        fs::create_directories(dir);
        tileset = Json::parse(R"({"tiles": [{"id": 0, "properties": [{"name": "kind", "type": "string", "value": "ground"}]}]})");
        map = Json::parse(R"({"orientation": "orthogonal", "tilewidth": 16, "tileheight": 16, "width": 2, "height": 1,
            "tilesets": [{"firstgid": 1, "source": "set.tsj"}],
            "layers": [{"type": "tilelayer", "name": "Ground", "data": [1, 0]},
                       {"type": "objectgroup", "name": "Objects", "objects": [
                           {"id": 1, "type": "Brick", "x": 0, "y": 0, "width": 16, "height": 16,
                            "properties": [{"name": "brickType", "type": "int", "value": 1}]}]}]})");
    }
    ~TiledMapReadTest() override { fs::remove_all(dir); }

    bool Load(std::string& error)
    {
        std::ofstream(dir / "Map.tmj") << map.dump();
        // A case may have put a folder or a FIFO in the tileset's place, and that has to stay.
        // Opening a FIFO for writing would also block until something opened it for reading.
        if (!fs::is_directory(dir / "set.tsj") && !fs::is_fifo(dir / "set.tsj")) std::ofstream(dir / "set.tsj") << tileset.dump();
        TiledMap tiled;
        return tiled.Load((dir / "Map.tmj").string(), error);
    }
    // Looked up on each call, because assigning a new document to map leaves earlier references
    // into it dangling.
    Json& Object() { return map["layers"][1]["objects"][0]; }

    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("snw-tiled-" + std::to_string(::getpid()));
    Json map, tileset;
};
} // namespace

TEST_F(TiledMapReadTest, AFieldOfTheWrongTypeIsOneLineNamingMapAndFieldNeverAThrow)
{
    // Some wrong values are close to good ones: "2" is the right width as text, and 4294967298 is
    // 2^32 + 2, which cut to 32 bits would give the right width of 2.
    struct Case {
        const char* what;
        std::function<void(TiledMapReadTest&)> breakIt;
        const char* complaint;
    } cases[] = {
        {"orientation a number", [](auto& t) { t.map["orientation"] = 5; }, "field 'orientation'"},
        {"width a string", [](auto& t) { t.map["width"] = "2"; }, "field 'width'"},
        {"height a fraction", [](auto& t) { t.map["height"] = 1.5; }, "field 'height'"},
        {"width beyond int", [](auto& t) { t.map["width"] = 4294967298.0; }, "field 'width'"},
        {"object x a string", [](auto& t) { t.Object()["x"] = "3"; }, "field 'x'"},
        {"object x huge", [](auto& t) { t.Object()["x"] = 1e300; }, "field 'x'"},
        {"object id a list", [](auto& t) { t.Object()["id"] = Json::array(); }, "field 'id'"},
        {"property name a number", [](auto& t) { t.Object()["properties"][0]["name"] = 5; }, "'properties[0].name'"},
        {"property not an object", [](auto& t) { t.Object()["properties"][0] = "brickType"; }, "'properties[0].name'"},
        {"map property name null", [](auto& t) { t.map["properties"] = {{{"name", nullptr}}}; }, "'properties[0].name'"},
        {"layer type a number", [](auto& t) { t.map["layers"][1]["type"] = 7; }, "field 'type'"},
        {"tile not an object", [](auto& t) { t.tileset["tiles"][0] = 3; }, "tile 0 is not a JSON object"},
        {"tile id a fraction", [](auto& t) { t.tileset["tiles"][0]["id"] = 0.5; }, "field 'id'"},
        {"tile id a string", [](auto& t) { t.tileset["tiles"][0]["id"] = "0"; }, "field 'id'"},
        {"tile property name a list", [](auto& t) { t.tileset["tiles"][0]["properties"][0]["name"] = Json::array(); },
         "'properties[0].name'"},
        {"tileset a folder", [](auto& t) { fs::create_directory(t.dir / "set.tsj"); }, "set.tsj"},
        {"tileset a FIFO", [](auto& t) { ::mkfifo((t.dir / "set.tsj").c_str(), 0644); }, "set.tsj"},
    };
    std::string error;
    // Proves the unbroken pair loads, so each later failure comes from the one change made.
    ASSERT_TRUE(Load(error)) << error;
    const Json goodMap = map, goodSet = tileset;
    for (const Case& c : cases) {
        map = goodMap;
        tileset = goodSet;
        // Clears a folder or FIFO left by the case before, which Load would otherwise keep.
        fs::remove_all(dir / "set.tsj");
        c.breakIt(*this);
        error.clear();
        bool loaded = true;
        ASSERT_NO_THROW(loaded = Load(error)) << c.what;
        EXPECT_FALSE(loaded) << c.what;
        // Finding the text at position 0 means the message starts with it.
        EXPECT_EQ(error.rfind("Map.tmj: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.complaint), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}
