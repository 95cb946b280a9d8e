#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

// Build settings of the game (store ids, SDK keys, the save key), read once
// from "settings.json" in the asset folder. Lookups never fail: a missing or
// broken file, a missing key or a value of the wrong type gives the fallback.
class Settings {
public:
    static const Settings& Get();

    // Read this file instead on the next Get() (tests); empty: the asset file.
    static void OverridePath(const std::string& path);

    std::string String(const std::string& key, const std::string& fallback) const;
    double Number(const std::string& key, double fallback) const;
    bool Bool(const std::string& key, bool fallback) const;

    // The file these settings came from, for messages that name it.
    const std::string& Path() const { return path_; }

    explicit Settings(std::string path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

private:
    std::string path_;
    std::unique_ptr<nlohmann::json> values_; // an object; empty when the file was unusable
};
