#include "TiledMap.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {
constexpr size_t kMaxMapBytes = 16u << 20;

std::string Stem(const std::string& file) { return std::filesystem::path(file).stem().string(); }
} // namespace

std::string TiledMap::Object::Label() const
{
    std::string label = (kind.empty() ? std::string("object") : kind) + " " + std::to_string(tiledId);
    if (!name.empty()) label += " '" + name + "'";
    return label;
}

const TiledMap::Json* TiledMap::Object::Property(const std::string& propertyName) const
{
    for (const Json& p : properties)
        if (p.is_object() && p.value("name", "") == propertyName && p.contains("value")) return &p["value"];
    return nullptr;
}

std::string TiledMap::MapProperty(const std::string& propertyName, const std::string& fallback) const
{
    for (const Json& p : properties)
        if (p.is_object() && p.value("name", "") == propertyName && p.contains("value") && p["value"].is_string())
            return p["value"].get<std::string>();
    return fallback;
}

bool TiledMap::Load(const std::string& file, std::string& error)
{
    path = file;
    sceneName = Stem(file);
    const std::string where = std::filesystem::path(file).filename().string() + ": ";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMaxMapBytes) {
        error = where + "not a map file of sane size";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    Json map = Json::parse(in, nullptr, false);
    if (map.is_discarded() || !map.is_object()) {
        error = where + "not a JSON map";
        return false;
    }
    if (map.value("orientation", "") != "orthogonal" || map.value("tilewidth", 0) != kTilePixels ||
        map.value("tileheight", 0) != kTilePixels) {
        error = where + "must be an orthogonal map of " + std::to_string(kTilePixels) + "-pixel tiles";
        return false;
    }
    widthTiles = map.value("width", 0);
    heightTiles = map.value("height", 0);
    if (widthTiles < 1 || heightTiles < 1 || widthTiles > kMaxTiles || heightTiles > kMaxTiles) {
        error = where + "field 'width'/'height': the map must be 1 to " + std::to_string(kMaxTiles) + " tiles a side";
        return false;
    }
    if (map.contains("properties") && map["properties"].is_array()) properties = map["properties"];
    std::vector<std::string> kinds;
    if (!ReadTileKinds(map, kinds, error)) {
        error = where + error;
        return false;
    }
    ground.assign(heightTiles, std::vector<std::string>(widthTiles));
    if (!map.contains("layers") || !map["layers"].is_array()) {
        error = where + "field 'layers' is missing";
        return false;
    }
    for (const Json& layer : map["layers"]) {
        const std::string type = layer.is_object() ? layer.value("type", "") : "";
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
    if (!map.contains("tilesets") || !map["tilesets"].is_array()) return true;
    for (const Json& ref : map["tilesets"]) {
        if (!ref.is_object() || !ref.contains("firstgid") || !ref["firstgid"].is_number_integer()) {
            error = "a tileset without 'firstgid'";
            return false;
        }
        const int first = ref["firstgid"].get<int>();
        Json set = ref;
        if (ref.contains("source") && ref["source"].is_string()) {
            const auto file = std::filesystem::path(path).parent_path() / ref["source"].get<std::string>();
            std::ifstream in(file, std::ios::binary);
            set = Json::parse(in, nullptr, false);
            if (set.is_discarded() || !set.is_object()) {
                error = "tileset " + file.filename().string() + " is not a JSON tileset";
                return false;
            }
        }
        if (!set.contains("tiles") || !set["tiles"].is_array()) continue;
        for (const Json& tile : set["tiles"]) {
            const int id = tile.value("id", -1);
            if (id < 0 || id > 100000 || first < 1 || first > 100000) continue;
            std::string kind;
            for (const Json& p : tile.value("properties", Json::array()))
                if (p.value("name", "") == "kind" && p.contains("value") && p["value"].is_string()) kind = p["value"];
            const size_t gid = static_cast<size_t>(first + id);
            if (kinds.size() <= gid) kinds.resize(gid + 1);
            if (tileClasses_.size() <= gid) tileClasses_.resize(gid + 1);
            kinds[gid] = kind;
            tileClasses_[gid] = tile.contains("class") ? tile.value("class", "") : tile.value("type", "");
        }
    }
    return true;
}

bool TiledMap::ReadGround(const Json& layer, const std::vector<std::string>& kinds, std::string& error)
{
    const std::string name = layer.value("name", "");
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
            if (!cell.is_number_unsigned() && !cell.is_number_integer()) {
                error = "layer '" + name + "' field 'data': a tile that is not a number";
                return false;
            }
            // Tiled keeps flip flags in the top bits.
            const uint64_t gid = cell.get<uint64_t>() & 0x0fffffffu;
            if (gid == 0) continue;
            if (gid >= kinds.size() || kinds[gid].empty()) {
                error = "layer '" + name + "' tile " + std::to_string(gid) + " at column " + std::to_string(x) +
                        " has no 'kind'";
                return false;
            }
            ground[heightTiles - 1 - row][x] = kinds[gid];
        }
    return true;
}

bool TiledMap::ReadObjects(const Json& layer, std::string& error)
{
    if (!layer.contains("objects") || !layer["objects"].is_array()) return true;
    const float mapHeight = static_cast<float>(heightTiles) * kUnitsPerTile;
    for (const Json& o : layer["objects"]) {
        Object obj;
        obj.tiledId = o.is_object() ? o.value("id", 0) : 0;
        if (!o.is_object()) {
            error = "layer '" + layer.value("name", "") + "': an object that is not a JSON object";
            return false;
        }
        obj.name = o.value("name", "");
        // Tiled 1.8 writes the class as "type", later versions as "class".
        obj.kind = o.contains("class") ? o.value("class", "") : o.value("type", "");
        const double x = o.value("x", 0.0), y = o.value("y", 0.0), w = o.value("width", 0.0), h = o.value("height", 0.0);
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h) || std::fabs(x) > 1e6 ||
            std::fabs(y) > 1e6 || w < 0 || h < 0 || w > 1e6 || h > 1e6) {
            error = obj.Label() + " field 'x'/'y'/'width'/'height': out of range";
            return false;
        }
        obj.isTile = o.contains("gid");
        if (obj.kind.empty() && obj.isTile && o["gid"].is_number_unsigned()) {
            const uint64_t gid = o["gid"].get<uint64_t>() & 0x0fffffffu;
            if (gid < tileClasses_.size()) obj.kind = tileClasses_[gid];
        }
        if (obj.kind.empty()) {
            error = obj.Label() + " field 'class': every object needs its kind (a template name or TriggerZone)";
            return false;
        }
        obj.left = ToUnits(x);
        obj.width = ToUnits(w);
        obj.height = ToUnits(h);
        // A tile object's y is its bottom edge, a rectangle's its top edge.
        obj.bottom = mapHeight - ToUnits(obj.isTile ? y : y + h);
        if (o.contains("properties") && o["properties"].is_array()) obj.properties = o["properties"];
        objects.push_back(std::move(obj));
    }
    return true;
}
