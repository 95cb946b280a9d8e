#pragma once
#include <filesystem>
#include <string>

// The whole import of a levels folder: every map (`.tmj`, or a `.tmx` that
// Tiled converts) into a scene file of the same name, each written scene
// loaded once through the game's own loader, so a map that imports is a
// level that loads. Problems go to `errors`, one line each.
class LevelImport {
public:
    using Path = std::filesystem::path;

    // Names the Tiled that turns a `.tmx` map into JSON, instead of kTiled.
    static constexpr const char* kTiledEnvironment = "SNAREWOOD_TILED";
    static constexpr const char* kTiled = "/usr/bin/tiled";

    // `check`: writes nothing and fails when a scene file is not what its map gives.
    static int Run(const Path& levels, const Path& scenes, const Path& worlds, bool check, std::ostream& errors);
};
