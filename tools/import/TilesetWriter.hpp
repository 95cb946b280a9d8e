#pragma once
#include <string>

// Writes the Tiled tileset the level maps use, from the game's own sprites:
// one picture a tile in `folder`/tiles/ and `folder`/snarewood.tsj. Ground
// tiles carry a "kind"; object tiles are the placeable tile kinds of
// `assetsDir`/templates (PlaceableKinds) and carry their kind as their Type,
// so an object drawn with one is that kind.
class TilesetWriter {
public:
    static constexpr const char* kTilesetFile = "snarewood.tsj";
    // `assetsDir` empty: the game's asset folder.
    static bool Write(const std::string& folder, std::string& error, const std::string& assetsDir = "");
};
