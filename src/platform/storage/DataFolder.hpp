#pragma once
#include <string>

// Where the game keeps what outlives a launch (save file, preferences).
class DataFolder {
public:
    // The folder path, without a trailing separator. The user's per-app folder
    // unless an override is set.
    static std::string PersistentDataPath();

    // Use `dir` instead (the --data-dir option; tests use a fresh folder each).
    // The folder is created when missing. An empty `dir` goes back to the default.
    static void SetOverride(const std::string& dir);
    // The override in use; empty when none is.
    static std::string CurrentOverride();
};
