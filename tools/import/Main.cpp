// snarewood-import: turns the level maps drawn in Tiled into scene files.
//
//   snarewood-import --levels DIR --scenes DIR [--worlds DIR] [--check]
//       every DIR/*.tmj (and *.tmx, through Tiled) into a scene file of the
//       same name, in the world its map names (from --worlds, by default
//       DIR/../worlds), each loaded once as the game loads it; --check writes
//       nothing and fails when a scene file is not what its map gives
//   snarewood-import --tileset DIR
//       the tileset the maps use, drawn from the game's sprites
#include <filesystem>
#include <iostream>
#include <string>

#include "LevelImport.hpp"
#include "TilesetWriter.hpp"
#include "platform/core/Log.hpp"

namespace {
namespace fs = std::filesystem;

int Usage()
{
    std::cerr << "usage: snarewood-import --levels DIR --scenes DIR [--worlds DIR] [--check] | --tileset DIR\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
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
        if (!TilesetWriter::Write(tileset, error)) {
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
