/*
 * Holds string and int preferences in a map filled from one JSON file, and writes the whole map
 * back on Save(). Get() hands out a shared instance tied to the current data folder. The setters
 * change memory only, so a new value outlives the run only after a Save(). A file that cannot be
 * used leaves the map empty.
 */
#include "platform/storage/Preferences.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>
#include <memory>

namespace {
constexpr const char* kBrokenSuffix = ".corrupt";

// The parser stores non-negative integers as unsigned, so these are compared as unsigned first:
// 18446744073709551615 turned into a long long would become -1 and pass. 2147483647 fits and
// 2147483648 does not; 1.0 is a floating-point value and is refused.
bool FitsInt(const nlohmann::json& value)
{
    if (value.is_number_unsigned())
        return value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    const long long n = value.get<long long>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

std::string CurrentPath() { return DataFolder::PersistentDataPath() + "/" + Preferences::kFileName; }
} // namespace

Preferences& Preferences::Get()
{
    static std::unique_ptr<Preferences> shared;
    const std::string path = CurrentPath();
    // When the data folder has changed, the old instance is destroyed and one for the new path is
    // loaded. A reference from an earlier Get() must therefore not be kept across
    // DataFolder::SetOverride(), and changes not saved by then are gone.
    if (!shared || shared->Path() != path) shared = std::make_unique<Preferences>(path);
    return *shared;
}

Preferences::Preferences(std::string path) : path_(std::move(path)) { Load(); }

void Preferences::Load()
{
    std::error_code ec;
    // No file is the normal state of a first run, so it is not logged.
    if (!std::filesystem::exists(path_, ec)) return;
    std::string error;
    const auto text = AtomicFile::Read(path_, &error);
    if (!text) {
        Log::Error("Preferences unreadable, starting with none: " + error);
        return;
    }
    const auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Kept so that Save() does not wipe what might still be recovered by hand.
        const auto aside = AtomicFile::KeepAside(path_, kBrokenSuffix);
        Log::Error("Preferences file " + path_ + " is not a JSON object, starting with none" +
                   (aside ? "; the broken file is kept as " + *aside : std::string()));
        return;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string())
            values_[key] = value.get<std::string>();
        else if (FitsInt(value))
            values_[key] = value.get<int>();
        else
            Log::Warning("Preference \"" + key + "\" in " + path_ + " is neither a string nor an int, dropped");
    }
}

int Preferences::GetInt(const std::string& key, int fallback) const
{
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the entry holds the other type, so a string stored under this key
    // yields the fallback instead of an exception. GetString works the same way.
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

// Replaces the earlier entry even when that held a string; the type of a key is that of its last
// write.
void Preferences::SetInt(const std::string& key, int value) { values_[key] = value; }
void Preferences::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

bool Preferences::Save() const
{
    nlohmann::json out = nlohmann::json::object();
    // Not a structured binding: clang (the fuzz build) cannot capture one before C++20's later fixes.
    for (const auto& entry : values_)
        std::visit([&out, &entry](const auto& v) { out[entry.first] = v; }, entry.second);
    // Strings may hold bytes that are not valid UTF-8, for which dump() throws by default. The
    // replace handler writes the replacement character U+FFFD instead, so one bad string does not
    // stop the rest from being saved.
    const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    if (AtomicFile::Write(path_, text, &error)) return true;
    Log::Error("Could not save preferences: " + error);
    return false;
}
