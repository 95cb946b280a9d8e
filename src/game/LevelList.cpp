/*
 * Supplies the ordered list of levels and the lookups between a level's index and its scene.
 * Levels keeps one list and reads it again only when the asset folder changes; the lookups go
 * through it. Read prefers the list file and falls back to the numbered scene files when that
 * yields no level.
 */
#include "game/LevelList.hpp"

#include <filesystem>

#include "platform/core/ContentFile.hpp"
#include "platform/core/JsonFieldReader.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneLoader.hpp"

namespace QV {

namespace {
std::string DefaultCover(int index) { return "cover_level" + std::to_string(index + 1); }
std::string NumberedScene(int index) { return "Level" + std::to_string(index + 1); }
} // namespace

const std::vector<LevelEntry>& LevelList::Levels()
{
    // A change of folder refills this same vector, so references to the list or its entries must
    // not be kept across one. The `read` flag makes the first call read whatever the folder is.
    static std::string readFrom;
    static std::vector<LevelEntry> levels;
    static bool read = false;
    const std::string& dir = SceneLoader::AssetDir();
    if (!read || dir != readFrom) {
        levels = Read(dir);
        readFrom = dir;
        read = true;
    }
    return levels;
}

int LevelList::Count() { return static_cast<int>(Levels().size()); }

std::string LevelList::SceneOf(int index)
{
    const auto& levels = Levels();
    if (index < 0 || index >= static_cast<int>(levels.size())) return {};
    return levels[static_cast<size_t>(index)].scene;
}

int LevelList::IndexOf(const std::string& scene)
{
    const auto& levels = Levels();
    // When two entries name the same scene, the first one wins.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].scene == scene) return static_cast<int>(i);
    return -1;
}

std::vector<LevelEntry> LevelList::Read(const std::string& assetDir)
{
    bool found = false;
    std::vector<LevelEntry> levels = FromFile(assetDir, found);
    if (!levels.empty()) return levels;
    // `found` separates a file that is present but yields nothing, which is worth a warning, from
    // one that is absent, where the fallback is the normal case.
    if (found) Log::Warning(std::string(kFile) + ": names no level; the levels are the maps present");
    return FromScenes(assetDir);
}

std::vector<LevelEntry> LevelList::FromFile(const std::string& assetDir, bool& found)
{
    const std::string path = assetDir + "/" + kFile;
    std::string text, error;
    found = false;
    switch (ContentFile::Read(path, text, error)) {
    case ContentFile::Result::Missing: return {};
    // A refused file counts as found, so Read adds its own warning before it falls back.
    case ContentFile::Result::Refused: found = true; Log::Warning(std::string(kFile) + ": " + error); return {};
    case ContentFile::Result::Read: break;
    }
    found = true;
    auto json = JsonFieldReader::ParseObject(text, error);
    if (!json) {
        Log::Warning(std::string(kFile) + ": " + error);
        return {};
    }
    JsonFieldReader file(*json, kFile);
    const JsonFieldReader::Json* list = file.Array("levels");
    std::vector<LevelEntry> levels;
    if (!list) return levels;
    // The limit counts the levels accepted, not the entries looked at, so entries left out do not
    // use it up.
    for (size_t i = 0; i < list->size() && levels.size() < static_cast<size_t>(kMaxLevels); ++i) {
        const std::string where = "levels[" + std::to_string(i) + "].";
        if (!(*list)[i].is_object()) {
            Log::Warning(std::string(kFile) + ": " + where + " is not an object; left out");
            continue;
        }
        JsonFieldReader entry((*list)[i], kFile, where);
        LevelEntry level;
        // The index is the place among accepted levels. If levels[0] is left out, levels[1]
        // becomes index 0 and its default cover is "cover_level1".
        const int index = static_cast<int>(levels.size());
        level.cover = DefaultCover(index);
        if (!entry.Read("map", level.scene) || level.scene.empty()) {
            Log::Warning(std::string(kFile) + ": " + where + "map names no map; left out");
            continue;
        }
        entry.Read("world", level.world);
        entry.Read("cover", level.cover);
        levels.push_back(level);
    }
    return levels;
}

std::vector<LevelEntry> LevelList::FromScenes(const std::string& assetDir)
{
    std::vector<LevelEntry> levels;
    std::error_code ec;
    for (int i = 0; i < kMaxLevels; ++i) {
        const std::string scene = NumberedScene(i);
        // The first gap ends the list: with Level1, Level2 and Level4 present there are two
        // levels. Passing `ec` makes a file system error count as "no file" instead of throwing.
        if (!std::filesystem::is_regular_file(assetDir + "/scenes/" + scene + ".json", ec)) break;
        levels.push_back({scene, "", DefaultCover(i)});
    }
    return levels;
}

} // namespace QV
