#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A level drawn in the Tiled editor (a JSON map, .tmj): its ground as a grid
// of tile kinds and its objects with their kinds and custom properties.
// Tiled counts pixels from the top-left; everything here is already turned
// into world units with y up and the ground's bottom at y = 0.
class TiledMap {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int kTilePixels = 16;        // pixels of a tile in the editor
    static constexpr float kUnitsPerTile = 0.6f;  // world units of a tile
    static constexpr int kMaxTiles = 4096;        // a side of the map, in tiles

    struct Object {
        int tiledId = 0;
        std::string name;  // the scene id when given
        std::string kind;  // a template name, or "TriggerZone"
        float left = 0, bottom = 0, width = 0, height = 0; // units
        bool isTile = false;  // drawn with a tile picture (else a rectangle)
        Json properties = Json::array(); // Tiled's list of {name, type, value}, in the editor's order

        // "Brick 12 'trapBrick'", for messages.
        std::string Label() const;
        const Json* Property(const std::string& propertyName) const;
    };

    std::string path;
    std::string sceneName;  // the file's stem: Level1.tmj makes "Level1"
    int widthTiles = 0, heightTiles = 0;
    // Tile kinds by name ("ground", "hard"), row 0 at the bottom; "" is empty.
    std::vector<std::vector<std::string>> ground;
    std::vector<Object> objects;
    Json properties = Json::array();

    // False with one line naming the map, the object and the field.
    bool Load(const std::string& file, std::string& error);
    std::string MapProperty(const std::string& propertyName, const std::string& fallback) const;
    float widthUnits() const { return static_cast<float>(widthTiles) * kUnitsPerTile; }

private:
    bool ReadTileKinds(const Json& map, std::vector<std::string>& kinds, std::string& error);
    // An object drawn with a tile takes the tile's class when it has none of its own.
    std::vector<std::string> tileClasses_;
    bool ReadTiles(const Json& set, int first, std::vector<std::string>& kinds, std::string& error);
    bool ReadGround(const Json& layer, const std::vector<std::string>& kinds, std::string& error);
    bool ReadObjects(const Json& layer, std::string& error);
    bool ReadObject(const Json& o, Object& obj, std::string& error);
    static std::string LayerName(const Json& layer);
    static float ToUnits(double pixels) { return static_cast<float>(pixels) * kUnitsPerTile / kTilePixels; }
};
