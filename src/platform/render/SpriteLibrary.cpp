/*
 * Loads a folder's palette and sprite files on the first lookup and then serves sprites by name
 * from a map. Find and Names take the mutex and load if needed; SetDir empties the map so that the
 * next lookup loads again. Sprites are shared pointers, so those already handed out outlive a
 * change of folder.
 */
#include "platform/render/SpriteLibrary.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/core/AssetFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Palette.hpp"
#include "platform/render/SpriteFile.hpp"
#include "platform/render/TextLines.hpp"

namespace {
constexpr const char* PaletteFileName = "palette.txt";
constexpr const char* SpriteFileExtension = ".sprites";

std::vector<std::filesystem::path> SpriteFilesIn(const std::string& dir)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an end iterator, so the result is an empty
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == SpriteFileExtension) files.push_back(entry.path());
    std::sort(files.begin(), files.end()); // a fixed order makes duplicate reports stable
    return files;
}
} // namespace

SpriteLibrary::SpriteLibrary(std::string dir) : dir_(std::move(dir)) {}

SpriteLibrary& SpriteLibrary::Shared()
{
    static SpriteLibrary library(DefaultDir());
    return library;
}

std::string SpriteLibrary::DefaultDir() { return AssetFolder::Path() + "/sprites"; }

std::shared_ptr<const Sprite> SpriteLibrary::Find(const std::string& name)
{
    std::lock_guard lock(mutex_);
    if (!loaded_) LoadAllLocked();
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    if (reportedMissing_.insert(name).second) Log::Error("unknown sprite '" + name + "' (not in " + dir_ + ")");
    return nullptr;
}

std::vector<std::string> SpriteLibrary::Names()
{
    std::lock_guard lock(mutex_);
    if (!loaded_) LoadAllLocked();
    std::vector<std::string> names;
    // The map is ordered by name, so the list comes out sorted.
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

void SpriteLibrary::SetDir(const std::string& dir)
{
    std::lock_guard lock(mutex_);
    dir_ = dir;
    loaded_ = false;
    sprites_.clear();
    // A name missing from the old folder may be reported again for the new one.
    reportedMissing_.clear();
}

std::string SpriteLibrary::Dir()
{
    std::lock_guard lock(mutex_);
    return dir_;
}

// The caller must hold mutex_. It is not recursive, so nothing here may call Find or Names on this
// library.
void SpriteLibrary::LoadAllLocked()
{
    // Set before anything can fail, so a missing palette is reported once and not retried on each
    // lookup until SetDir.
    loaded_ = true;
    Palette palette;
    std::string error;
    if (!palette.LoadFile(dir_ + "/" + PaletteFileName, error)) {
        Log::Error(error);
        return;
    }
    for (const auto& path : SpriteFilesIn(dir_)) {
        auto text = TextLines::ReadFile(path.string());
        if (!text) {
            Log::Error(path.string() + ": cannot read the sprite file");
            continue;
        }
        std::vector<Sprite> parsed;
        std::vector<std::string> errors;
        SpriteFile::Parse(*text, path.string(), palette, parsed, errors);
        for (const auto& e : errors) Log::Error(e);
        for (auto& s : parsed) {
            // Copied first, because s is moved from in the next statement and the message still
            // needs the name.
            std::string name = s.name;
            if (!sprites_.emplace(name, std::make_shared<const Sprite>(std::move(s))).second)
                Log::Error(path.string() + ": sprite '" + name + "' is defined more than once; keeping the first");
        }
    }
}
