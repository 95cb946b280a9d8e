#pragma once
#include <string>
#include <vector>

// The object kinds a level maker may place: the templates whose file says
// "placeable": "tile" (drawn from the tileset, its picture the template's
// "tile" sprite or else its first sprite) or "zone" (a rectangle drawn in
// the editor, its size the zone's box).
class PlaceableKinds {
public:
    enum class Shape { Tile, Zone };
    struct Kind {
        std::string name;   // the template, and the object's Type in the editor
        Shape shape = Shape::Tile;
        std::string sprite; // the tile's picture (tiles only)
    };

    // Every placeable kind in `templatesDir`, by name; false with the file at fault.
    static bool Read(const std::string& templatesDir, std::vector<Kind>& kinds, std::string& error);
};
