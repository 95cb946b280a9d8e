/*
 * Reads a JSON object from one file and answers typed lookups from it. Get() builds the shared
 * instance on first use, and later calls return the same object without reading the file again
 * until OverridePath() drops it. String(), Number() and Bool() all go through Lookup(), each
 * passing its own type test.
 */
#include "platform/storage/Settings.hpp"

#include "platform/core/AssetFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"

#include <nlohmann/json.hpp>

namespace {
constexpr const char* kFileName = "/settings.json";

std::string& OverriddenPath()
{
    static std::string path;
    return path;
}

std::unique_ptr<Settings>& Shared()
{
    static std::unique_ptr<Settings> settings;
    return settings;
}
template <class T>
T Lookup(const nlohmann::json& values, const std::string& path, const std::string& key, T fallback,
         bool (nlohmann::json::*hasType)() const noexcept, const char* typeName)
{
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    // A missing key gives the fallback silently, but a wrong type is also logged: a quoted "5"
    // asked for as a number ends here, not converted.
    if (!((*it).*hasType)()) {
        Log::Error("Setting \"" + key + "\" in " + path + " is not a " + typeName + ", using its default");
        return fallback;
    }
    return it->template get<T>();
}
} // namespace

const Settings& Settings::Get()
{
    if (!Shared()) {
        const std::string& path = OverriddenPath();
        Shared() = std::make_unique<Settings>(path.empty() ? AssetFolder::Path() + kFileName : path);
    }
    return *Shared();
}

void Settings::OverridePath(const std::string& path)
{
    OverriddenPath() = path;
    // Dropping the instance makes the next Get() read the new path; references from earlier Get()
    // calls dangle from here on.
    Shared().reset();
}

// values_ starts as an empty object, so after either early return below the lookups find no key
// and give their fallbacks.
Settings::Settings(std::string path) : path_(std::move(path)), values_(std::make_unique<nlohmann::json>(nlohmann::json::object()))
{
    std::string error;
    const auto text = AtomicFile::Read(path_, error);
    if (!text) {
        Log::Error("Settings file unusable, every setting takes its default: " + error);
        return;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Settings file " + path_ + " is not a JSON object, every setting takes its default");
        return;
    }
    *values_ = std::move(parsed);
}

// Defined here because unique_ptr needs the complete nlohmann::json to delete it, and the header
// only forward-declares that type.
Settings::~Settings() = default;

std::string Settings::String(const std::string& key, const std::string& fallback) const
{
    return Lookup(*values_, path_, key, fallback, &nlohmann::json::is_string, "string");
}

double Settings::Number(const std::string& key, double fallback) const
{
    return Lookup(*values_, path_, key, fallback, &nlohmann::json::is_number, "number");
}

bool Settings::Bool(const std::string& key, bool fallback) const
{
    return Lookup(*values_, path_, key, fallback, &nlohmann::json::is_boolean, "boolean");
}
