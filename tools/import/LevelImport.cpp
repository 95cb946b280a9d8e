/*
 * Turns a folder of maps into scene files and proves each one by loading it. Run collects the
 * maps, has Tiled convert the `.tmx` ones to a temporary JSON file, and hands each to ImportOne,
 * which compares the new text with the scene on disk, writes it if allowed and loads the result
 * through a GameHost. A map that fails is reported and counted, and the rest still go on. The
 * asset folder and the data folder override are global settings, changed for the work and put back
 * afterwards.
 */
#include "LevelImport.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "LevelSceneWriter.hpp"
#include "TiledMap.hpp"
#include "app/ComponentCatalog.hpp"
#include "app/GameHost.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/storage/DataFolder.hpp"

extern char** environ;

namespace {
namespace fs = std::filesystem;

// Binary, so the comparison with the new text is byte for byte. A file that cannot be opened reads
// as empty.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Tiled from SNAREWOOD_TILED, else the packaged one; empty when there is none.
std::string TiledProgram()
{
    const char* env = std::getenv(LevelImport::kTiledEnvironment);
    // The variable replaces the packaged path outright: if it names no regular file, the result is
    // empty and kTiled is not tried.
    const std::string tiled = env ? env : LevelImport::kTiled;
    std::error_code ec;
    return fs::is_regular_file(tiled, ec) ? tiled : std::string();
}

// Tiled's own export of a `.tmx` map to JSON, next to it so its tileset
// paths stay the same; false with the reason.
bool ExportTmx(const fs::path& tmx, const fs::path& json, std::string& error)
{
    const std::string tiled = TiledProgram();
    if (tiled.empty()) {
        error = tmx.filename().string() + ": a .tmx map needs Tiled to import (apt install tiled), or save it from " +
                "Tiled as JSON (File > Export As... > " + tmx.stem().string() + ".tmj)";
        return false;
    }
    // These strings own the text that `argv` points into, so they must stay unchanged until the
    // spawn.
    std::vector<std::string> args = {tiled, "--export-map", "json", tmx.string(), json.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Tiled needs no display to export.
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    // Drops an inherited QT_QPA_PLATFORM, so the offscreen setting is the only one the child sees.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
    // Pointers are taken only once `env` is complete; growing it further could move the strings
    // and leave them dangling.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Qt's start-up chatter is not the import's output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    // posix_spawn returns the error number itself, 0 for success, and takes the program's path as
    // given without searching PATH.
    const bool spawned = posix_spawn(&pid, tiled.c_str(), &quiet, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    // The order matters: there is a child to wait for only if the spawn worked, and an exit code
    // to read only if the child exited by itself and was not killed by a signal.
    if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = tmx.filename().string() + ": " + tiled + " --export-map json failed; open the map in Tiled to see why";
        return false;
    }
    return true;
}

// For a `.tmj` both paths are the same. For a `.tmx`, Run points `path` at the exported JSON
// before the import.
struct MapFile {
    fs::path path;     // what the importer reads
    fs::path original; // what the maker saved
    bool converted = false;
};

// False does not empty `maps`: Run counts one failure and still imports what was found.
bool Collect(const fs::path& levels, std::vector<MapFile>& maps, std::ostream& errors)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(levels, ec)) {
        const fs::path& p = entry.path();
        if (p.extension() == ".tmj") maps.push_back({p, p});
        else if (p.extension() == ".tmx") maps.push_back({p, p, true});
    }
    if (ec) {
        errors << "snarewood-import: cannot read " << levels << '\n';
        return false;
    }
    // Directory order is unspecified. Sorting gives each run the same order of work and messages,
    // and the check of neighbours below depends on it.
    std::sort(maps.begin(), maps.end(), [](const MapFile& a, const MapFile& b) { return a.path < b.path; });
    bool ok = true;
    for (size_t i = 1; i < maps.size(); ++i)
        if (maps[i].path.stem() == maps[i - 1].path.stem()) {
            errors << "snarewood-import: " << maps[i - 1].path.filename().string() << " and "
                   << maps[i].path.filename().string() << " are the same level; keep one\n";
            ok = false;
        }
    return ok;
}

// The scene the import wrote, loaded as the game loads a level; the data
// folder is a throw-away one, so a build never touches a player's save.
bool LoadsInTheGame(const fs::path& scene, std::string& error)
{
    std::string pattern = (fs::temp_directory_path() / "snarewood-import-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on `pattern` is the real folder's name.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a data folder to load " + scene.filename().string() + " in";
        return false;
    }
    const std::string previous = DataFolder::CurrentOverride();
    DataFolder::SetOverride(pattern);
    bool ok = false;
    {
        // The inner block destroys the host before the override is put back and its folder
        // deleted.
        GameHost host(GameHost::Options{});
        ok = host.LoadScene(scene.string(), error);
    }
    DataFolder::SetOverride(previous);
    std::error_code ec;
    fs::remove_all(pattern, ec);
    if (!ok) error = scene.filename().string() + " does not load in the game: " + error;
    return ok;
}

bool ImportOne(const MapFile& file, const fs::path& scenes, const fs::path& worlds, bool check, std::ostream& errors)
{
    Engine engine;
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<Input>();
    TiledMap map;
    std::string text, error;
    if (!map.Load(file.path.string(), error)) {
        errors << "snarewood-import: " << error << '\n';
        return false;
    }
    // An export of Level3.tmx is read from .Level3.tmx.json, whose stem would be ".Level3.tmx";
    // the original's stem gives "Level3".
    map.sceneName = file.original.stem().string(); // a converted map keeps its own name
    if (!LevelSceneWriter(engine, worlds.string()).Write(map, text, error)) {
        errors << "snarewood-import: " << error << '\n';
        return false;
    }
    const fs::path out = scenes / (map.sceneName + ".json");
    // A missing scene counts as different, so `check` reports it. An identical one is not
    // rewritten and keeps its modification time.
    const bool same = fs::exists(out) && ReadAll(out) == text;
    if (check && !same) {
        errors << "snarewood-import: " << out.filename().string() << " is not what " << file.original.filename().string()
               << " gives; rebuild to write it again\n";
        return false;
    }
    if (!check && !same) {
        // The stream closes at the end of this block, before the loader below opens the file.
        std::ofstream o(out, std::ios::binary | std::ios::trunc);
        o << text;
        if (!o) {
            errors << "snarewood-import: cannot write " << out << '\n';
            return false;
        }
    }
    if (!LoadsInTheGame(out, error)) {
        errors << "snarewood-import: " << file.original.filename().string() << ": " << error << '\n';
        return false;
    }
    return true;
}
} // namespace

int LevelImport::Run(const Path& levels, const Path& scenes, const Path& worlds, bool check, std::ostream& errors)
{
    std::vector<MapFile> maps;
    int failures = Collect(levels, maps, errors) ? 0 : 1;
    ComponentCatalog::RegisterAll();
    const std::string previousAssets = SceneLoader::AssetDir();
    fs::path scenesDir = fs::absolute(scenes).lexically_normal();
    // A trailing slash leaves an empty file name: "/x/data/scenes/" becomes "/x/data/scenes",
    // whose parent "/x/data" is the asset folder. Without this step the parent would be the scenes
    // folder itself.
    if (scenesDir.filename().empty()) scenesDir = scenesDir.parent_path();
    SceneLoader::SetAssetDir(scenesDir.parent_path().string());
    for (MapFile& file : maps) {
        if (file.converted) {
            std::string error;
            // Ends in .json, so Collect does not take a leftover export for a map.
            file.path = file.original.parent_path() / ("." + file.original.filename().string() + ".json");
            if (!ExportTmx(file.original, file.path, error)) {
                errors << "snarewood-import: " << error << '\n';
                ++failures;
                continue;
            }
        }
        if (!ImportOne(file, scenes, worlds, check, errors)) ++failures;
        std::error_code ec;
        // Runs whether or not the import worked. An error in deleting is ignored and does not
        // count as a failure.
        if (file.converted) fs::remove(file.path, ec);
    }
    SceneLoader::SetAssetDir(previousAssets);
    return failures == 0 ? 0 : 1;
}
