#pragma once
#include <string>
#include <vector>

namespace QV {

// One level of the game, in the order the level flow plays them.
struct LevelEntry {
    std::string scene; // the scene the map imports to ("Level1")
    std::string world; // shown on its cover ("meadow")
    std::string cover; // the cover picture's sprite
};

// The levels, read from assets/levels/levels.json:
//   { "levels": [ { "map": "Level1", "world": "meadow", "cover": "cover_level1" }, ... ] }
// Without that file (or when it names no good level) the list is the maps
// present: scenes "Level1", "Level2", ... while there is a file for the next.
// Read once for each asset folder, so a test's own copy gets its own list.
class LevelList {
public:
    static constexpr const char* kFile = "levels/levels.json"; // under the asset folder
    static constexpr int kMaxLevels = 999;                      // a bad file cannot make more

    static const std::vector<LevelEntry>& Levels();
    static int Count();
    // The scene of level `index`; empty when there is none.
    static std::string SceneOf(int index);
    // The index of the level played in `scene`; -1 when it is none.
    static int IndexOf(const std::string& scene);

    static std::vector<LevelEntry> Read(const std::string& assetDir);

private:
    static std::vector<LevelEntry> FromFile(const std::string& assetDir, bool& found);
    static std::vector<LevelEntry> FromScenes(const std::string& assetDir);
};

} // namespace QV
