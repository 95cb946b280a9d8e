// snarewood-import: turns the level maps drawn in Tiled into scene files.
//
//   snarewood-import --levels DIR --scenes DIR [--worlds DIR] [--check]
//       every DIR/*.tmj into a scene file of the same name, in the world its
//       map names (from --worlds, by default DIR/../worlds); --check writes
//       nothing and fails when a scene file is not what its map gives
//   snarewood-import --tileset DIR
//       the tileset the maps use, drawn from the game's sprites
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "LevelSceneWriter.hpp"
#include "TiledMap.hpp"
#include "TilesetWriter.hpp"
#include "app/ComponentCatalog.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace {
namespace fs = std::filesystem;

int Usage()
{
    std::cerr << "usage: snarewood-import --levels DIR --scenes DIR [--worlds DIR] [--check] | --tileset DIR\n";
    return 2;
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each map's scene text; a file is rewritten only when it changes, so a
// rebuild leaves untouched levels alone.
int ImportAll(const fs::path& levels, const fs::path& scenes, const fs::path& worlds, bool check)
{
    std::vector<fs::path> maps;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(levels, ec))
        if (entry.path().extension() == ".tmj") maps.push_back(entry.path());
    if (ec) {
        std::cerr << "snarewood-import: cannot read " << levels << '\n';
        return 1;
    }
    std::sort(maps.begin(), maps.end());
    ComponentCatalog::RegisterAll();
    int failures = 0;
    for (const fs::path& file : maps) {
        Engine engine;
        engine.AddSystem<PhysicsWorld>();
        engine.AddSystem<Input>();
        TiledMap map;
        std::string text, error;
        if (!map.Load(file.string(), error) || !LevelSceneWriter(engine, worlds.string()).Write(map, text, error)) {
            std::cerr << "snarewood-import: " << error << '\n';
            ++failures;
            continue;
        }
        const fs::path out = scenes / (map.sceneName + ".json");
        const bool same = fs::exists(out) && ReadAll(out) == text;
        if (check) {
            if (!same) {
                std::cerr << "snarewood-import: " << out.filename().string() << " is not what " << file.filename().string()
                          << " gives; rebuild to write it again\n";
                ++failures;
            }
            continue;
        }
        if (same) continue;
        std::ofstream o(out, std::ios::binary | std::ios::trunc);
        o << text;
        if (!o) {
            std::cerr << "snarewood-import: cannot write " << out << '\n';
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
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
    return ImportAll(levels, scenes, worldsDir, check);
}
