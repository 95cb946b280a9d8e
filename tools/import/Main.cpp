// snarewood-import: turns the level maps drawn in Tiled into scene files.
//
//   snarewood-import --levels DIR --scenes DIR [--worlds DIR] [--check]
//       every DIR/*.tmj (and *.tmx, through Tiled) into a scene file of the
//       same name, in the world its map names (from --worlds, by default
//       DIR/../worlds), each loaded once as the game loads it; --check writes
//       nothing and fails when a scene file is not what its map gives
//   snarewood-import --tileset DIR
//       the tileset the maps use, drawn from the game's sprites, and the
//       editor's object types of every placeable kind (snarewood-types.json)
//   snarewood-import --where MAP OBJECT_ID
//       prints X,Y: where in the world that object of the map stands
#include <filesystem>
#include <iostream>
#include <string>

#include "LevelImport.hpp"
#include "LevelKinds.hpp"
#include "TiledMap.hpp"
#include "TiledTypesWriter.hpp"
#include "TilesetWriter.hpp"
#include "app/ComponentCatalog.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace {
namespace fs = std::filesystem;

int Usage()
{
    std::cerr << "usage: snarewood-import --levels DIR --scenes DIR [--worlds DIR] [--check] | --tileset DIR"
                 " | --where MAP OBJECT_ID\n";
    return 2;
}

// For the editor's play command: the spawn point of one object of a map.
int Where(const std::string& mapFile, const std::string& objectId)
{
    TiledMap map;
    std::string error;
    if (!map.Load(mapFile, error)) {
        std::cerr << "snarewood-import: " << error << '\n';
        return 1;
    }
    for (const TiledMap::Object& o : map.objects)
        if (std::to_string(o.tiledId) == objectId) {
            float x = 0, y = 0;
            LevelKinds::AnchorPoint(o, x, y);
            std::cout << x << ',' << y << '\n';
            return 0;
        }
    std::cerr << "snarewood-import: " << mapFile << " has no object " << objectId << '\n';
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--where") return Where(argv[2], argv[3]);
    std::string levels, scenes, worlds, tileset;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") check = true;
        else if (i + 1 < argc && a == "--levels") levels = argv[++i];
        else if (i + 1 < argc && a == "--scenes") scenes = argv[++i];
        else if (i + 1 < argc && a == "--worlds") worlds = argv[++i];
        else if (i + 1 < argc && a == "--tileset") tileset = argv[++i];
        else return Usage();
    }
    Log::SetEcho(false); // the behaviours' own log lines are not the tool's output
    if (!tileset.empty()) {
        std::string error;
        ComponentCatalog::RegisterAll();
        Engine engine;
        engine.AddSystem<PhysicsWorld>();
        engine.AddSystem<Input>();
        if (!TilesetWriter::Write(tileset, error) ||
            !TiledTypesWriter::Write(engine, SceneLoader::AssetDir(), tileset, error)) {
            std::cerr << "snarewood-import: " << error << '\n';
            return 1;
        }
        return 0;
    }
    if (levels.empty() || scenes.empty()) return Usage();
    fs::path levelsDir = fs::absolute(levels).lexically_normal();
    if (levelsDir.filename().empty()) levelsDir = levelsDir.parent_path();
    const fs::path worldsDir = worlds.empty() ? levelsDir.parent_path() / "worlds" : fs::path(worlds);
    return LevelImport::Run(levels, scenes, worldsDir, check, std::cerr);
}
