/*
 * Keeps ints and strings in a map that mirrors one JSON file. Get() picks the store for the
 * current data folder, the constructor fills the map through Load(), and the getters and setters
 * then touch only memory. Save() turns the whole map back into one JSON object. What Load() learns
 * about the file stays in held_, which later decides whether Save() may write.
 */
#include "platform/storage/Preferences.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFile.hpp"
#include "platform/storage/DataFolderLock.hpp"
#include "platform/storage/DataFolder.hpp"

#include <nlohmann/json.hpp>

#include <climits>
#include <memory>

namespace {
std::string CurrentPath() { return DataFolder::PersistentDataPath() + "/" + Preferences::kFileName; }
} // namespace

Preferences& Preferences::Get()
{
    static std::unique_ptr<Preferences> shared;
    const std::string path = CurrentPath();
    // A changed path destroys the old store, so a reference from an earlier Get() must not be kept
    // across a change of data folder.
    if (!shared || shared->Path() != path) shared = std::make_unique<Preferences>(path);
    return *shared;
}

Preferences::Preferences(std::string path) : path_(std::move(path)) { Load(); }

void Preferences::Load()
{
    const DataFile::Loaded file = DataFile::Load(path_, "the preferences", kMaxFileBytes);
    held_ = !file.MaySave();
    if (!file.doc) return;
    for (const auto& [key, value] : file.doc->items()) {
        // Strings and integers in int range are kept: 3 stays, while 3.0, true and 3000000000 are
        // dropped, and the next successful Save() leaves them out of the file.
        if (value.is_string())
            values_[key] = value.get<std::string>();
        else if (auto n = value.is_number_integer() ? JsonFieldReader::WholeNumber(value, INT_MIN, INT_MAX) : std::nullopt)
            values_[key] = static_cast<int>(*n);
        else
            Log::Warning("Preference \"" + key + "\" in " + path_ + " is neither a string nor an int, dropped");
    }
}

int Preferences::GetInt(const std::string& key, int fallback) const
{
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A key holding a string gives the fallback here, although HasKey() is true for it; nothing is
    // converted.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const
{
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

void Preferences::SetInt(const std::string& key, int value) { values_[key] = value; }
void Preferences::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

bool Preferences::Save() const
{
    nlohmann::json out = nlohmann::json::object();
    // Not a structured binding: clang (the fuzz build) cannot capture one before C++20's later fixes.
    for (const auto& entry : values_)
        std::visit([&out, &entry](const auto& v) { out[entry.first] = v; }, entry.second);
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler
    // would throw out of Save().
    const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Held: the file could not be read, and writing would lose what it holds.
    if (held_ || !DataFolderLock::MaySave()) return false;
    std::string error;
    if (AtomicFile::Write(path_, text, error)) return true;
    Log::Error("Could not save preferences: " + error);
    return false;
}
