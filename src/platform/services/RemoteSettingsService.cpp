#include "platform/services/RemoteSettingsService.hpp"

#include <filesystem>
#include <random>

#include "platform/core/AssetFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Threads.hpp"
#include "platform/services/ServiceTasks.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Preferences.hpp"
#include "platform/storage/Settings.hpp"

namespace {
using nlohmann::json;
constexpr std::string_view kFileScheme = "file://";
constexpr int kPlayerIdDigits = 16; // hexadecimal digits of an anonymous player id

std::string Resolve(std::string address)
{
    if (address.starts_with(kFileScheme)) return address.substr(kFileScheme.size());
    if (address.find("://") != std::string::npos) return address; // reported when fetched
    if (!address.empty() && address[0] != '/') return AssetFolder::Path() + "/" + address;
    return address;
}

// The values for `environment` in the document at `path`; nothing, with a log line, when unusable.
std::optional<json> ReadDocument(const std::string& path, const std::string& environment)
{
    if (path.find("://") != std::string::npos) {
        Log::Info("Remote settings: " + path + " cannot be fetched (this build reads local documents only)");
        return std::nullopt;
    }
    std::string error;
    auto text = AtomicFile::Read(path, &error);
    if (!text) {
        Log::Info("Remote settings: no document at " + path + " (" + error + ")");
        return std::nullopt;
    }
    json doc = json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("environments") || !doc["environments"].is_object()) {
        Log::Warning("Remote settings: " + path + " needs an object 'environments'");
        return std::nullopt;
    }
    if (!doc["environments"].contains(environment) || !doc["environments"][environment].is_object()) {
        Log::Warning("Remote settings: " + path + " has no object for environment '" + environment + "'");
        return std::nullopt;
    }
    return doc["environments"][environment];
}

std::optional<json> ReadCache(const std::string& path, const std::string& environment)
{
    auto text = AtomicFile::Read(path);
    if (!text) return std::nullopt;
    json doc = json::parse(*text, nullptr, false);
    if (!doc.is_object() || doc.value("environment", "") != environment || !doc.contains("values") ||
        !doc["values"].is_object()) {
        Log::Warning("Remote settings: the cache " + path + " is unusable and is ignored");
        return std::nullopt;
    }
    return doc["values"];
}

std::string NewPlayerId()
{
    std::random_device device;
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
    if (auto fresh = ReadDocument(documentPath, environment)) {
        json cache = {{"environment", environment}, {"values", *fresh}};
        std::string error;
        if (!AtomicFile::Write(cachePath, cache.dump(2), &error))
            Log::Warning("Remote settings: cannot cache them in " + cachePath + " (" + error + ")");
        return {Origin::Remote, *fresh};
    }
    if (auto cached = ReadCache(cachePath, environment)) return {Origin::Cached, *cached};
    return {Origin::Default, json::object()};
}

void RemoteSettingsService::FetchConfigs([[maybe_unused]] const json& userAttributes,
                                         [[maybe_unused]] const json& appAttributes)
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

int RemoteSettingsService::Response::GetInt(const std::string& key, int fallback) const
{
    auto it = values.find(key);
    return it != values.end() && it->is_number() ? it->get<int>() : fallback;
}

float RemoteSettingsService::Response::GetFloat(const std::string& key, float fallback) const
{
    auto it = values.find(key);
    return it != values.end() && it->is_number() ? it->get<float>() : fallback;
}

std::vector<std::string> RemoteSettingsService::Response::GetKeys() const
{
    std::vector<std::string> keys;
    for (auto& [k, v] : values.items()) keys.push_back(k);
    return keys;
}
