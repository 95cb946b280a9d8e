/*
 * Turns a Tiled JSON map into a grid of ground kinds and a list of objects in world units. Load
 * checks the map's own fields, reads the tilesets, then walks the layers in file order: tile
 * layers fill the grid and object layers append to the list. The tilesets fill two tables indexed
 * by global tile id, ground kinds passed along as an argument and object classes kept in
 * tileClasses_, and both must be complete before a layer is read. A step that fails returns false
 * with a message, and its callers put the map's name in front.
 */
#include "TiledMap.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/core/ContentFile.hpp"
#include "platform/core/JsonFieldReader.hpp"

namespace {
// 16 << 20 is 16777216 bytes; the error message shifts it back to print 16. The limit holds for
// external tilesets as well as maps.
constexpr size_t kMaxMapBytes = 16u << 20;
constexpr double kMaxPixels = 1e6;    // pixels from the map's corner: far beyond any level
// A first gid and a tile id may each reach this, so their sum stays within 200000: it fits an int
// and bounds the tables ReadTiles grows.
constexpr long long kMaxTileId = 100000; // tile ids and first gids of a tileset
using Json = TiledMap::Json;

std::string Stem(const std::string& file) { return std::filesystem::path(file).stem().string(); }

// The name of a property of Tiled's {name, type, value} list; "" when it has none.
std::string PropertyName(const Json& p)
{
    // An entry that is no object or has no text name gives "", so the loops over properties can
    // compare names without checking each entry first.
    if (!p.is_object()) return "";
    auto it = p.find("name");
    return it != p.end() && it->is_string() ? it->get<std::string>() : "";
}

// The file as one JSON object, through the same regular-file-and-size check as other content.
bool ReadObjectFile(const std::string& file, Json& out, std::string& error)
{
    std::string text;
    if (ContentFile::Read(file, text, error) != ContentFile::Result::Read) return false;
    if (text.size() > kMaxMapBytes) {
        error = "larger than " + std::to_string(kMaxMapBytes >> 20) + " MB";
        return false;
    }
    // `out` is replaced only when the parse succeeds; on failure it keeps what the caller had in
    // it.
    auto doc = JsonFieldReader::ParseObject(text, error);
    if (doc) out = std::move(*doc);
    return doc.has_value();
}

// Each entry of a "properties" list is an object with a text name.
bool CheckProperties(const Json& owner, const std::string& where, std::string& error)
{
    // A missing list is fine, as properties are optional. For the entries, the find comes before
    // p["name"] because operator[] on a const Json needs the key to exist.
    auto it = owner.find("properties");
    if (it == owner.end()) return true;
    if (!it->is_array()) {
        error = where + "field 'properties': expected a list";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& p = (*it)[i];
        if (!p.is_object() || p.find("name") == p.end() || !p["name"].is_string()) {
            error = where + "field 'properties[" + std::to_string(i) + "].name': expected a string";
            return false;
        }
    }
    return true;
}

// The first problem a reader collected, as the error; true when there was none.
bool NoProblem(const std::vector<std::string>& problems, std::string& error)
{
    // The reader gathers its problems in a list, but the tool reports one line, so the first
    // stands for the rest.
    if (problems.empty()) return true;
    error = problems.front();
    return false;
}
} // namespace

std::string TiledMap::Object::Label() const
{
    // An object whose kind is still unknown reads "object 12", so errors raised before the kind is
    // settled can use the label too.
    std::string label = (kind.empty() ? std::string("object") : kind) + " " + std::to_string(tiledId);
    if (!name.empty()) label += " '" + name + "'";
    return label;
}

const TiledMap::Json* TiledMap::Object::Property(const std::string& propertyName) const
{
    // The first entry with this name and a value wins. The pointer leads into this object's own
    // list, so it holds only while the object lives and its properties are unchanged; null means
    // the property is absent.
    for (const Json& p : properties)
        if (PropertyName(p) == propertyName && p.contains("value")) return &p["value"];
    return nullptr;
}

std::string TiledMap::MapProperty(const std::string& propertyName, const std::string& fallback) const
{
    // A property of the right name whose value is not text, such as a number, is skipped, and the
    // fallback is returned unless a later entry fits.
    for (const Json& p : properties)
        if (PropertyName(p) == propertyName && p.contains("value") && p["value"].is_string())
            return p["value"].get<std::string>();
    return fallback;
}

// Expects a fresh TiledMap, because objects are appended to the list without clearing it. Path and
// scene name are set before the file is opened, so they are filled even when loading fails.
bool TiledMap::Load(const std::string& file, std::string& error)
{
    path = file;
    sceneName = Stem(file);
    const std::string name = std::filesystem::path(file).filename().string();
    const std::string where = name + ": ";
    Json map;
    if (!ReadObjectFile(file, map, error)) {
        error = where + "not a JSON map (" + error + ")";
        return false;
    }
    std::vector<std::string> problems;
    JsonFieldReader fields(map, name);
    fields.CollectInto(&problems);
    std::string orientation;
    int tileWidth = 0, tileHeight = 0;
    fields.Read("orientation", orientation);
    fields.Read("tilewidth", tileWidth, 0, kMaxTiles);
    fields.Read("tileheight", tileHeight, 0, kMaxTiles);
    fields.Read("width", widthTiles, 1, kMaxTiles);
    fields.Read("height", heightTiles, 1, kMaxTiles);
    if (!NoProblem(problems, error) || !CheckProperties(map, where, error)) return false;
    // The conversion to units assumes square 16-pixel tiles, so any other grid is refused instead
    // of being scaled.
    if (orientation != "orthogonal" || tileWidth != kTilePixels || tileHeight != kTilePixels) {
        error = where + "must be an orthogonal map of " + std::to_string(kTilePixels) + "-pixel tiles";
        return false;
    }
    // A width or height still at its initial 0 is stopped here, before it sizes the ground grid.
    if (widthTiles < 1 || heightTiles < 1) {
        error = where + "field 'width'/'height': the map must be 1 to " + std::to_string(kMaxTiles) + " tiles a side";
        return false;
    }
    if (map.contains("properties") && map["properties"].is_array()) properties = map["properties"];
    std::vector<std::string> kinds;
    // This must come before the layers: ReadGround looks up kinds by gid, and ReadObject takes a
    // tile's class from the table filled here.
    if (!ReadTileKinds(map, kinds, error)) {
        error = where + error;
        return false;
    }
    // The grid is indexed row first, ground[row][column], and starts with "" in each cell.
    // ReadGround writes only the cells that hold a tile, so with several tile layers a later one
    // covers an earlier one only where it is painted.
    ground.assign(heightTiles, std::vector<std::string>(widthTiles));
    if (!map.contains("layers") || !map["layers"].is_array()) {
        error = where + "field 'layers' is missing";
        return false;
    }
    for (const Json& layer : map["layers"]) {
        std::string type;
        std::vector<std::string> layerProblems;
        JsonFieldReader layerFields(layer, "layer '" + LayerName(layer) + "'");
        layerFields.CollectInto(&layerProblems);
        if (layer.is_object()) layerFields.Read("type", type);
        if (!NoProblem(layerProblems, error)) {
            error = where + error;
            return false;
        }
        // Layers of another type, such as image layers, count as read and add nothing. An entry
        // that is no object keeps an empty type and is passed over the same way.
        const bool ok = type == "tilelayer" ? ReadGround(layer, kinds, error)
                        : type == "objectgroup" ? ReadObjects(layer, error)
                                                : true;
        if (!ok) {
            error = where + error;
            return false;
        }
    }
    return true;
}

// The tile kinds by global tile id, from the map's tilesets: each tile of the
// game's tileset carries a "kind" property.
bool TiledMap::ReadTileKinds(const Json& map, std::vector<std::string>& kinds, std::string& error)
{
    // A map without tilesets is accepted here; with the kinds table empty, ReadGround then refuses
    // the first painted cell.
    if (!map.contains("tilesets")) return true;
    if (!map["tilesets"].is_array()) {
        error = "field 'tilesets': expected a list";
        return false;
    }
    for (size_t i = 0; i < map["tilesets"].size(); ++i) {
        const Json& ref = map["tilesets"][i];
        const auto first = ref.is_object() && ref.contains("firstgid") ? JsonFieldReader::WholeNumber(ref["firstgid"], 1, kMaxTileId) : std::nullopt;
        if (!first) {
            error = "field 'tilesets[" + std::to_string(i) + "]': a tileset needs a whole 'firstgid' from 1 to " + std::to_string(kMaxTileId);
            return false;
        }
        // An embedded tileset holds its tiles in the map's own entry. For an external one the
        // entry gives only firstgid and the file name, which is taken relative to the map's
        // folder, and the file's content replaces the copy.
        Json set = ref;
        if (ref.contains("source") && !ref["source"].is_string()) {
            error = "a tileset's field 'source': expected the tileset's file name";
            return false;
        }
        if (ref.contains("source")) {
            const auto file = std::filesystem::path(path).parent_path() / ref["source"].get<std::string>();
            if (!ReadObjectFile(file.string(), set, error)) {
                error = "tileset " + file.filename().string() + " is not a JSON tileset (" + error + ")";
                return false;
            }
        }
        if (!ReadTiles(set, static_cast<int>(*first), kinds, error)) return false;
    }
    return true;
}

bool TiledMap::ReadTiles(const Json& set, int first, std::vector<std::string>& kinds, std::string& error)
{
    if (!set.contains("tiles")) return true;
    if (!set["tiles"].is_array()) {
        error = "tileset field 'tiles': expected a list";
        return false;
    }
    const Json& tiles = set["tiles"];
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Json& tile = tiles[i];
        const std::string where = "tileset tile " + std::to_string(i) + " ";
        if (!tile.is_object()) {
            error = where + "is not a JSON object";
            return false;
        }
        std::vector<std::string> problems;
        JsonFieldReader fields(tile, "tileset tile " + std::to_string(i));
        fields.CollectInto(&problems);
        int id = -1;
        std::string tileClass;
        fields.Read("id", id, 0, static_cast<int>(kMaxTileId));
        fields.Read(tile.contains("class") ? "class" : "type", tileClass);
        if (!NoProblem(problems, error) || !CheckProperties(tile, where, error)) return false;
        // A tile entry whose id was not read keeps -1 and has no place in the tables.
        if (id < 0) continue;
        std::string kind;
        for (const Json& p : tile.value("properties", Json::array())) {
            if (PropertyName(p) != "kind") continue;
            if (!p.contains("value") || !p["value"].is_string()) {
                error = where + "property 'kind' field 'value': expected the name of a tile kind";
                return false;
            }
            kind = p["value"];
        }
        // With firstgid 1, tile id 1 is gid 2, so both tables grow to 3 entries. Ids may have gaps
        // or come out of order; slots no tile fills stay "", which later reads as having no kind
        // or class.
        const size_t gid = static_cast<size_t>(first + id);
        if (kinds.size() <= gid) kinds.resize(gid + 1);
        if (tileClasses_.size() <= gid) tileClasses_.resize(gid + 1);
        kinds[gid] = kind;
        tileClasses_[gid] = tileClass;
    }
    return true;
}

bool TiledMap::ReadGround(const Json& layer, const std::vector<std::string>& kinds, std::string& error)
{
    const std::string name = LayerName(layer);
    // The list must have one entry per cell: a map of 200 x 15 tiles needs exactly 3000.
    // Compressed layer data is stored as text, not a list, and so fails here too.
    if (!layer.contains("data") || !layer["data"].is_array() ||
        layer["data"].size() != static_cast<size_t>(widthTiles) * heightTiles) {
        error = "layer '" + name + "' field 'data': not " + std::to_string(widthTiles) + " x " +
                std::to_string(heightTiles) + " tiles (save the map uncompressed, as CSV)";
        return false;
    }
    const Json& data = layer["data"];
    for (int row = 0; row < heightTiles; ++row)
        for (int x = 0; x < widthTiles; ++x) {
            const Json& cell = data[static_cast<size_t>(row) * widthTiles + x];
            // The full 32-bit range is allowed because of the flags: 2147483650 is 0x80000002,
            // tile 2 flipped, and the mask below leaves 2. The flip itself is dropped for ground.
            const auto number = JsonFieldReader::WholeNumber(cell, 0, UINT32_MAX);
            if (!number) {
                error = "layer '" + name + "' field 'data': a tile that is not a number from 0 to " + std::to_string(UINT32_MAX);
                return false;
            }
            // Tiled keeps flip flags in the top bits.
            const uint64_t gid = static_cast<uint64_t>(*number) & 0x0fffffffu;
            if (gid == 0) continue;
            // This catches a gid beyond the tilesets and also an object tile painted on a ground
            // layer, since that has a class but no kind.
            if (gid >= kinds.size() || kinds[gid].empty()) {
                error = "layer '" + name + "' tile " + std::to_string(gid) + " at column " + std::to_string(x) +
                        " has no 'kind'";
                return false;
            }
            // Tiled lists rows from the top, the grid from the bottom. In a map 15 tiles high,
            // data row 0 goes to ground[14] and row 14 to ground[0].
            ground[heightTiles - 1 - row][x] = kinds[gid];
        }
    return true;
}

bool TiledMap::ReadObjects(const Json& layer, std::string& error)
{
    if (!layer.contains("objects") || !layer["objects"].is_array()) return true;
    const float mapHeight = static_cast<float>(heightTiles) * kUnitsPerTile;
    for (const Json& o : layer["objects"]) {
        if (!o.is_object()) {
            error = "layer '" + LayerName(layer) + "' field 'objects': an object that is not a JSON object";
            return false;
        }
        Object obj;
        if (!ReadObject(o, obj, error)) return false;
        // Turns the distance from the top into a height above the ground's bottom. In a map 15
        // tiles high (9 units), a bottom edge at pixel 208 is 7.8 units down, so it becomes 1.2,
        // two tiles up.
        obj.bottom = mapHeight - obj.bottom;
        objects.push_back(std::move(obj));
    }
    return true;
}

// One object's fields; its `bottom` is still counted down from the map's top.
bool TiledMap::ReadObject(const Json& o, Object& obj, std::string& error)
{
    std::vector<std::string> problems;
    JsonFieldReader fields(o, "");
    fields.CollectInto(&problems);
    fields.Read("id", obj.tiledId, 0, INT_MAX);
    fields.Read("name", obj.name);
    // Tiled 1.8 writes the class as "type", later versions as "class".
    fields.Read(o.contains("class") ? "class" : "type", obj.kind);
    double x = 0, y = 0, w = 0, h = 0;
    fields.Read("x", x, -kMaxPixels, kMaxPixels);
    fields.Read("y", y, -kMaxPixels, kMaxPixels);
    fields.Read("width", w, 0, kMaxPixels);
    fields.Read("height", h, 0, kMaxPixels);
    long long gid = 0;
    // The presence of a gid alone makes this a tile object, which decides below whether y means
    // the bottom or the top edge.
    obj.isTile = o.contains("gid");
    if (obj.isTile) fields.Read("gid", gid, 0, UINT32_MAX);
    // Problems are looked at after all the reads, so the label can show whatever id, name and kind
    // were found.
    if (!problems.empty()) {
        // The reader's line starts with ": field ..."; the object's label goes first.
        error = obj.Label() + problems.front().substr(1);
        return false;
    }
    if (!CheckProperties(o, obj.Label() + " ", error)) return false;
    // The object's own kind wins; the class of its tile is only the fallback. Flip flags are
    // masked off first, or a flipped tile would miss its entry in the table.
    if (obj.kind.empty() && obj.isTile) {
        const uint64_t tile = static_cast<uint64_t>(gid) & 0x0fffffffu;
        if (tile < tileClasses_.size()) obj.kind = tileClasses_[tile];
    }
    // Checked after the fallback, so a tile object without a kind passes as long as its tile has a
    // class.
    if (obj.kind.empty()) {
        error = obj.Label() + " field 'Type': every object needs its kind (a template name or TriggerZone)";
        return false;
    }
    // 16 pixels make 0.6 units, so a rectangle 40 pixels wide is 1.5 units.
    obj.left = ToUnits(x);
    obj.width = ToUnits(w);
    obj.height = ToUnits(h);
    // A tile object's y is its bottom edge, a rectangle's its top edge.
    obj.bottom = ToUnits(obj.isTile ? y : y + h);
    // CheckProperties has passed by now, so this is a list of objects that each have a text name.
    if (o.contains("properties")) obj.properties = o["properties"];
    return true;
}

// Accepts an entry that is no object and returns "", because Load builds its messages from the
// layer before checking what it is.
std::string TiledMap::LayerName(const Json& layer)
{
    std::string name;
    if (layer.is_object() && layer.contains("name") && layer["name"].is_string()) name = layer["name"];
    return name;
}
