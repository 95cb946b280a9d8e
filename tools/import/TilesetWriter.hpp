#pragma once
#include <string>

// Writes the Tiled tileset the level maps use, from the game's own sprites:
// one picture a tile in `folder`/tiles/ and `folder`/snarewood.tsj. Ground
// tiles carry a "kind"; object tiles carry their kind as their class, so an
// object drawn with one is that kind.
class TilesetWriter {
public:
    static constexpr const char* kTilesetFile = "snarewood.tsj";
    static bool Write(const std::string& folder, std::string& error);
};
