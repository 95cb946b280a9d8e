/*
 * Builds the tileset from a fixed table. For each row it loads a sprite, draws it on a picture of
 * the same size, saves that as a PNG and adds a JSON entry pointing to it. The tileset file is
 * written last, so a failure on the way can leave new pictures behind but does not touch an
 * existing tileset file. A row's position becomes the tile's id, which TiledMap adds to the map's
 * firstgid to look up its kind or class.
 */
#include "TilesetWriter.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Colour.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Sprite.hpp"

namespace {
using Json = nlohmann::ordered_json;

// Each row fills either kind or type and leaves the other "". An object tile therefore has no
// ground kind, and TiledMap refuses it when it is painted on a tile layer.
struct Tile {
    // Must differ between rows, or one picture would overwrite another; sprites may repeat, as
    // "hard_block" does.
    const char* name;   // the picture's file name
    const char* sprite; // the game sprite it shows
    const char* kind;   // ground kind ("" for an object tile)
    const char* type;   // object kind ("" for a ground tile)
};

// Ground first, then the objects a level is made of. Add a line to offer a
// new kind in the editor; keep the order, the maps refer to tiles by number.
constexpr Tile kTiles[] = {
    {"ground", "ground_top", "ground", ""},
    {"hard", "hard_block", "hard", ""},
    {"Player", "player_idle", "", "Player"},
    {"Brick", "brick", "", "Brick"},
    {"Block", "hard_block", "", "Block"},
    {"SpikedBlock", "spikes_up", "", "SpikedBlock"},
    {"RoundGoomba", "walker_0", "", "RoundGoomba"},
    {"BridgePiece", "bridge_plank", "", "BridgePiece"},
    {"Spikes", "spikes", "", "Spikes"},
    {"FallingSpikes", "spikes_down", "", "FallingSpikes"},
    {"FallingGround", "ground_top", "", "FallingGround"},
    {"Checkpoint", "checkpoint_staff", "", "Checkpoint"},
    {"FlagPole", "flag_pole", "", "FlagPole"},
    {"DialogBlock", "dialog_block", "", "DialogBlock"},
    {"Portal", "portal_start", "", "Portal"},
    {"MovingPlatform", "lift", "", "MovingPlatform"},
    {"Duck", "duck", "", "Duck"},
    {"BouncyGround", "bouncy", "", "BouncyGround"},
    {"Cloud", "cloud", "", "Cloud"},
    {"Hill", "hill", "", "Hill"},
    {"Bush", "bush", "", "Bush"},
    {"Box", "qbox_0", "", "Box"},
    {"ShellGoomba", "pillbug_0", "", "ShellGoomba"},
    {"Grabby", "grabby_0", "", "Grabby"},
    {"KillerCloud", "cloud_angry", "", "KillerCloud"},
    {"Decoration", "tree_whole", "", "Decoration"},
    {"FloatingCoin", "coin_0", "", "FloatingCoin"},
    {"WhiteNoteBlock", "note_block", "", "WhiteNoteBlock"},
    {"OnOffBlock", "onoff_off", "", "OnOffBlock"},
    {"Bomb", "bomb", "", "Bomb"},
    {"CollectibleArrow", "arrow", "", "CollectibleArrow"},
    {"LevelPipe", "pipe_top", "", "LevelPipe"},
};
} // namespace

bool TilesetWriter::Write(const std::string& folder, std::string& error)
{
    const std::filesystem::path dir = std::filesystem::path(folder) / "tiles";
    std::error_code ec;
    // A folder that already exists is no error, so the tileset can be written again over an old
    // one.
    std::filesystem::create_directories(dir, ec);
    Json tiles = Json::array();
    // The sizes start at 16 and only grow, so the tileset never reports less than that.
    int id = 0, widest = 16, tallest = 16;
    for (const Tile& t : kTiles) {
        auto sprite = Sprite::Load(t.sprite);
        if (!sprite) {
            error = std::string("tileset: no sprite '") + t.sprite + "' for the tile " + t.name;
            return false;
        }
        FrameBuffer picture(sprite->width, sprite->height);
        picture.Clear(Colour::Clear());
        picture.DrawSprite(*sprite, 0, 0);
        // Relative to the tileset file, which lies in folder itself; the same string serves the
        // JSON entry and the save path.
        const std::string file = "tiles/" + std::string(t.name) + ".png";
        if (!picture.SavePng((std::filesystem::path(folder) / file).string())) {
            error = "tileset: cannot write " + file;
            return false;
        }
        // Ids follow the table: ground is 0, hard 1, Player 2. After the loop id equals the number
        // of tiles and serves as tilecount.
        Json tile = {{"id", id++}, {"image", file}, {"imageheight", sprite->height}, {"imagewidth", sprite->width}};
        // The first character tells whether the string is empty. The result is a list holding one
        // property object, the shape ReadTileKinds searches for "kind".
        if (*t.kind) tile["properties"] = Json::array({{{"name", "kind"}, {"type", "string"}, {"value", t.kind}}});
        // ReadTileKinds falls back to "type" when a tile has no "class", so this is where an
        // object drawn with the tile gets its kind.
        if (*t.type) tile["type"] = t.type;
        tiles.push_back(tile);
        widest = std::max(widest, sprite->width);
        tallest = std::max(tallest, sprite->height);
    }
    // Zero columns marks a tileset made of separate pictures instead of one sheet, so the tile
    // size is that of the widest and the tallest picture.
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
    std::ofstream out(std::filesystem::path(folder) / kTilesetFile, std::ios::binary | std::ios::trunc);
    out << set.dump(1) << '\n';
    // A file that could not be opened also leaves the stream failed, so this one test covers
    // opening and writing.
    if (!out) {
        error = std::string("tileset: cannot write ") + kTilesetFile;
        return false;
    }
    return true;
}
