/*
 * Draws one PNG for each tile and writes the tileset file that lists them. The ground tiles come
 * first, then the object kinds in the order ObjectTiles settles, and a tile's position in that
 * list is its id. Maps store these numbers, so the order must not change between runs. TiledMap
 * later reads back the ground kind and object type written here.
 */
#include "TilesetWriter.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "PlaceableKinds.hpp"
#include "platform/core/Colour.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Sprite.hpp"

namespace {
using Json = nlohmann::ordered_json;

// The name becomes the PNG's file name, so two tiles with the same name would write to one
// picture.
struct Tile {
    std::string name;   // the picture's file name
    std::string sprite; // the game sprite it shows
    std::string kind;   // ground kind ("" for an object tile)
    std::string type;   // object kind ("" for a ground tile)
};

// The ground tiles come first; the maps refer to tiles by number.
const Tile kGroundTiles[] = {
    {"ground", "ground_top", "ground", ""},
    {"hard", "hard_block", "hard", ""},
};

// The object kinds in the order the shipped tileset has them, so a kind
// keeps its number; kinds new to the tileset come after, by name.
bool ObjectTiles(const std::string& assetsDir, std::vector<Tile>& tiles, std::string& error)
{
    std::vector<PlaceableKinds::Kind> kinds;
    if (!PlaceableKinds::Read(assetsDir + "/templates", kinds, error)) return false;
    std::vector<std::string> order;
    // The order comes from the tileset in the assets' levels folder, not from the output folder.
    // When they are the same file, it has to be read here, before Write truncates it.
    std::ifstream in(std::filesystem::path(assetsDir) / "levels" / TilesetWriter::kTilesetFile, std::ios::binary);
    // Parsing without exceptions turns a missing or broken file into a discarded value, which is
    // no object, so the order then starts empty and follows the names.
    const Json shipped = Json::parse(in, nullptr, false);
    if (shipped.is_object() && shipped.contains("tiles") && shipped["tiles"].is_array())
        for (const Json& t : shipped["tiles"])
            if (t.is_object() && t.contains("type") && t["type"].is_string()) order.push_back(t["type"].get<std::string>());
    for (const PlaceableKinds::Kind& k : kinds)
        if (k.shape == PlaceableKinds::Shape::Tile && std::find(order.begin(), order.end(), k.name) == order.end())
            order.push_back(k.name);
    for (const std::string& name : order) {
        const auto k = std::find_if(kinds.begin(), kinds.end(), [&](const auto& kind) { return kind.name == name; });
        // A kind that has gone is an error because leaving it out would move the ones after it:
        // with kinds at ids 2, 3 and 4, dropping the first would turn 3 into 2, and maps would
        // show the wrong object.
        if (k == kinds.end() || k->shape != PlaceableKinds::Shape::Tile) {
            error = "tileset: the tile " + name + " is no placeable tile now; maps may use it, so mark its template again";
            return false;
        }
        tiles.push_back({name, k->sprite, "", name});
    }
    return true;
}
} // namespace

bool TilesetWriter::Write(const std::string& folder, std::string& error, const std::string& assetsDir)
{
    std::vector<Tile> all(std::begin(kGroundTiles), std::end(kGroundTiles));
    if (!ObjectTiles(assetsDir.empty() ? SceneLoader::AssetDir() : assetsDir, all, error)) return false;
    const std::filesystem::path dir = std::filesystem::path(folder) / "tiles";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Json tiles = Json::array();
    // Both sizes start at 16, a map tile's side, so the tileset's tile size does not fall below it
    // however small the sprites are.
    int id = 0, widest = 16, tallest = 16;
    for (const Tile& t : all) {
        auto sprite = Sprite::Load(t.sprite);
        if (!sprite) {
            error = "tileset: no sprite '" + t.sprite + "' for the tile " + t.name;
            return false;
        }
        FrameBuffer picture(sprite->width, sprite->height);
        picture.Clear(Colour::Clear());
        picture.DrawSprite(*sprite, 0, 0);
        const std::string file = "tiles/" + t.name + ".png";
        if (!picture.SavePng((std::filesystem::path(folder) / file).string())) {
            error = "tileset: cannot write " + file;
            return false;
        }
        // The image path is relative to the tileset file, which lies in the folder that holds
        // "tiles". Ids count up from 0, so with a firstgid of 1 "ground" is gid 1 and "hard" is
        // gid 2.
        Json tile = {{"id", id++}, {"image", file}, {"imageheight", sprite->height}, {"imagewidth", sprite->width}};
        if (!t.kind.empty()) tile["properties"] = Json::array({{{"name", "kind"}, {"type", "string"}, {"value", t.kind}}});
        if (!t.type.empty()) tile["type"] = t.type;
        tiles.push_back(tile);
        widest = std::max(widest, sprite->width);
        tallest = std::max(tallest, sprite->height);
    }
    // After the loop id equals the number of tiles, and the tile width and height are the largest
    // of any picture, possibly from two different ones.
    Json set = {{"columns", 0},
                {"grid", {{"height", 1}, {"orientation", "orthogonal"}, {"width", 1}}},
                {"margin", 0},
                {"name", "snarewood"},
                {"spacing", 0},
                {"tilecount", id},
                {"tiledversion", "1.8.2"},
                {"tileheight", tallest},
                {"tilewidth", widest},
                {"tiles", tiles},
                {"type", "tileset"},
                {"version", "1.8"}};
    // Opened only after all pictures are saved, so a missing sprite leaves the old tileset file in
    // place, though some pictures may already be replaced.
    std::ofstream out(std::filesystem::path(folder) / kTilesetFile, std::ios::binary | std::ios::trunc);
    out << set.dump(1) << '\n';
    if (!out) {
        error = std::string("tileset: cannot write ") + kTilesetFile;
        return false;
    }
    return true;
}
