#include "platform/services/RemoteSettingsService.hpp"

#include <filesystem>
#include <random>

#include "platform/core/AssetFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Threads.hpp"
#include "platform/services/ServiceTasks.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DataFolderLock.hpp"
#include "platform/storage/Preferences.hpp"
#include "platform/storage/Settings.hpp"

namespace {
constexpr std::string_view kFileScheme = "file://";
constexpr int kPlayerIdDigits = 16; // hexadecimal digits of an anonymous player id

std::string Resolve(std::string address)
{
    if (address.starts_with(kFileScheme)) return address.substr(kFileScheme.size());
    if (address.find("://") != std::string::npos) return address; // reported when fetched
    if (!address.empty() && address[0] != '/') return AssetFolder::Path() + "/" + address;
    return address;
}

using Json = JsonFieldReader::Json;

// The object at `path` of a document or cache; nothing, with a log line, when unusable.
std::optional<Json> ReadObject(const std::string& path, const char* what)
{
    std::string error;
    auto text = AtomicFile::Read(path, error);
    if (!text) {
        Log::Info(std::string("Remote settings: no ") + what + " at " + path + " (" + error + ")");
        return std::nullopt;
    }
    auto doc = JsonFieldReader::ParseObject(*text, error);
    if (!doc) Log::Warning(std::string("Remote settings: the ") + what + " " + path + " is unusable (" + error + ")");
    return doc;
}

// The values for `environment` in the document at `path`; nothing, with a log line, when unusable.
std::optional<Json> ReadDocument(const std::string& path, const std::string& environment)
{
    if (path.find("://") != std::string::npos) {
        Log::Info("Remote settings: " + path + " cannot be fetched (this build reads local documents only)");
        return std::nullopt;
    }
    auto doc = ReadObject(path, "document");
    if (!doc) return std::nullopt;
    JsonFieldReader fields(*doc, path);
    const Json* environments = fields.Object("environments");
    if (!environments) {
        Log::Warning("Remote settings: " + path + " needs an object 'environments'");
        return std::nullopt;
    }
    auto values = environments->find(environment);
    if (values == environments->end() || !values->is_object()) {
        Log::Warning("Remote settings: " + path + " field 'environments' has no object for environment '" + environment + "'");
        return std::nullopt;
    }
    return *values;
}

std::optional<Json> ReadCache(const std::string& path, const std::string& environment)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto doc = ReadObject(path, "cache");
    if (!doc) return std::nullopt;
    JsonFieldReader fields(*doc, path);
    std::string cachedFor;
    const bool named = fields.Read("environment", cachedFor);
    const Json* values = fields.Object("values");
    if (named && cachedFor != environment) {
        Log::Warning("Remote settings: the cache " + path + " is for environment '" + cachedFor + "', not '" +
                     environment + "', and is ignored");
        return std::nullopt;
    }
    if (!named || !values) {
        // A field of the wrong kind was named by the reader; a missing one is named here.
        if (!doc->contains("environment") || !doc->contains("values"))
            Log::Warning("Remote settings: the cache " + path + " needs 'environment' and 'values' and is ignored");
        return std::nullopt;
    }
    return *values;
}

std::string NewPlayerId()
{
    std::random_device device;
    // Both bounds are inclusive, so the draw covers exactly the indexes 0 to 15 of the digit
    // string.
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < kPlayerIdDigits; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}
} // namespace

RemoteSettingsService& RemoteSettingsService::Shared()
{
    static RemoteSettingsService service;
    return service;
}

// The id stored in the preferences is left alone, so the next sign-in brings back the same player.
// The completion callback is dropped too and has to be set again.
void RemoteSettingsService::Reset()
{
    documentPath_.clear();
    environmentId_.clear();
    playerId_.clear();
    completed_ = nullptr;
    delivered_ = {};
}

std::future<bool> RemoteSettingsService::InitializeAsync()
{
    const std::string override = DataFolder::PersistentDataPath() + "/" + kOverrideFileName;
    const std::string configured = Settings::Get().String(kAddressSetting, "");
    delivered_ = {};
    return Threads::Async([this, override, configured] {
        std::error_code ec;
        documentPath_ = std::filesystem::exists(override, ec) ? override : Resolve(configured);
        if (documentPath_.empty()) Log::Info("Remote settings: no '" + std::string(kAddressSetting) + "' in settings.json");
        return !documentPath_.empty();
    });
}

std::future<bool> RemoteSettingsService::SignInAnonymouslyAsync()
{
    // The preferences belong to the main thread; the id is made here and the
    // sign-in completes like any other task.
    Preferences& prefs = Preferences::Get();
    std::string id = prefs.GetString(kPlayerIdPreference, "");
    if (id.empty()) {
        id = NewPlayerId();
        prefs.SetString(kPlayerIdPreference, id);
        prefs.Save();
    }
    return Threads::Async([this, id] {
        playerId_ = id;
        return true;
    });
}

RemoteSettingsService::Response RemoteSettingsService::Fetch(const std::string& documentPath,
                                                             const std::string& cachePath,
                                                             const std::string& environment)
{
    // This runs as a service task: nothing thrown may reach the frame that takes its result.
    try {
        if (auto fresh = ReadDocument(documentPath, environment)) {
            Json cache = {{"environment", environment}, {"values", *fresh}};
            std::string error;
            if (DataFolderLock::MaySave() && !AtomicFile::Write(cachePath, cache.dump(2), error))
                Log::Warning("Remote settings: cannot cache them in " + cachePath + " (" + error + ")");
            return {Origin::Remote, std::move(*fresh), documentPath};
        }
        if (auto cached = ReadCache(cachePath, environment)) return {Origin::Cached, std::move(*cached), cachePath};
    } catch (const std::exception& e) {
        Log::Error(std::string("Remote settings: the fetch failed (") + e.what() + "); using the defaults");
    }
    return {Origin::Default, Json::object(), ""};
}

void RemoteSettingsService::FetchConfigs([[maybe_unused]] const nlohmann::json& userAttributes,
                                         [[maybe_unused]] const nlohmann::json& appAttributes)
{
    const std::string cache = DataFolder::PersistentDataPath() + "/" + kCacheFileName;
    auto task = Threads::Async([doc = documentPath_, cache, env = environmentId_] {
        return Fetch(doc, cache, env);
    });
    ServiceTasks::Then<Response>(std::move(task), [this](Response r) {
        delivered_ = r;
        if (completed_) completed_(delivered_);
    });
}

int RemoteSettingsService::Response::GetInt(const std::string& key, int fallback, int min, int max) const
{
    int v = fallback;
    JsonFieldReader(values, "Remote settings " + source).Read(key.c_str(), v, min, max);
    return v;
}

float RemoteSettingsService::Response::GetFloat(const std::string& key, float fallback, float min, float max) const
{
    float v = fallback;
    JsonFieldReader(values, "Remote settings " + source).Read(key.c_str(), v, min, max);
    return v;
}

std::vector<std::string> RemoteSettingsService::Response::GetKeys() const
{
    std::vector<std::string> keys;
    for (auto& [k, v] : values.items()) keys.push_back(k);
    return keys;
}
