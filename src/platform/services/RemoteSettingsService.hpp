#pragma once
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <cfloat>
#include <climits>

#include "platform/core/JsonFieldReader.hpp"

// Remote settings served from a local settings document, so the ad pacing can
// change without a new build. The document's address comes from
// "remoteSettingsUrl" in settings.json (a path, relative to the asset folder,
// or a file:// address); a "remote_settings.json" in the data folder wins.
// The document holds one object of keys per environment id:
//   { "environments": { "production": { "INTERSTITIAL_INTERVAL": 5, ... } } }
// Each delivery is cached in the data folder, so a later run without the
// document gets the cached values. Reads run on a background thread; the
// completion callback runs on the main thread (through ServiceTasks).
class RemoteSettingsService {
public:
    enum class Origin { Default = 0, Cached = 1, Remote = 2 };
    struct Response {
        Origin origin = Origin::Default;
        JsonFieldReader::Json values = JsonFieldReader::Json::object();
        std::string source; // the document or the cache the values came from, for messages

        Response(Origin o = Origin::Default, JsonFieldReader::Json v = JsonFieldReader::Json::object(), std::string from = "")
            : origin(o), values(std::move(v)), source(std::move(from))
        {
        }

        // The value, or `fallback` when it is missing, of another type or out
        // of range (one warning naming the source and the key).
        int GetInt(const std::string& key, int fallback, int min = INT_MIN, int max = INT_MAX) const;
        float GetFloat(const std::string& key, float fallback, float min = -FLT_MAX, float max = FLT_MAX) const;
        bool Has(const std::string& key) const { return values.contains(key); }
        std::vector<std::string> GetKeys() const;
    };

    static constexpr const char* kOverrideFileName = "remote_settings.json";
    static constexpr const char* kCacheFileName = "remote_settings_cache.json";
    static constexpr const char* kAddressSetting = "remoteSettingsUrl";
    static constexpr const char* kPlayerIdPreference = "remote_settings_player";

    static RemoteSettingsService& Shared();

    // Finds the document's address; true when it knows where to look.
    std::future<bool> InitializeAsync();
    bool IsSignedIn() const { return !playerId_.empty(); }
    // An anonymous player id, made once and kept in the preferences.
    std::future<bool> SignInAnonymouslyAsync();
    const std::string& playerId() const { return playerId_; }
    void SetEnvironmentId(const std::string& id) { environmentId_ = id; }
    void SetFetchCompleted(std::function<void(const Response&)> callback) { completed_ = std::move(callback); }
    // Reads the document (or the cache) in the background and calls the
    // completion callback on the main thread.
    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);

    // The values delivered last.
    const Response& delivered() const { return delivered_; }

    // Forgets the session (tests): not signed in, nothing delivered.
    void Reset();

    // The fetch itself, without threads: the document, else the cache, else
    // nothing. Throws nothing: a failure is logged and gives the defaults.
    static Response Fetch(const std::string& documentPath, const std::string& cachePath, const std::string& environment);

private:
    std::string documentPath_;
    std::string environmentId_;
    std::string playerId_;
    std::function<void(const Response&)> completed_;
    Response delivered_;
};
