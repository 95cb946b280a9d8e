#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <variant>

// Small key/value store of player choices (consent answer and the like), kept
// as "preferences.json" in the data folder. Changes last only after Save().
class Preferences {
public:
    // The store of the current data folder. It is loaded on first use and again
    // whenever the data folder has changed since (tests use a folder each), which
    // drops changes that were not saved.
    static Preferences& Get();

    static constexpr const char* kFileName = "preferences.json";
    static constexpr size_t kMaxFileBytes = 64 * 1024; // bytes; a handful of keys

    // Loads the file at `path`; a missing file is an empty store, a broken one
    // is reported, kept aside and the store starts empty; one that cannot be
    // read is left alone, and Save() then refuses to write over it.
    explicit Preferences(std::string path);

    int GetInt(const std::string& key, int fallback) const;
    std::string GetString(const std::string& key, const std::string& fallback) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;

    // Writes the whole store, replacing the file atomically.
    bool Save() const;

    const std::string& Path() const { return path_; }

private:
    void Load();

    using Value = std::variant<int, std::string>;
    std::string path_;
    std::map<std::string, Value> values_;
    bool held_ = false;
};
