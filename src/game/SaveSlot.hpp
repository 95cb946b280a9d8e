#pragma once
#include <cstdint>
#include <string>

namespace QV {

// Lives of a slot when it is first used.
constexpr int32_t kStartLivesCount = 5;

// One of the three save slots of the main menu.
struct SaveSlot {
    bool inUse = false;  // chosen in the main menu at least once
    int32_t level = 0;   // highest level index unlocked
    int32_t lives = 0;   // one less at each death, with no lower bound

    // What the main menu does to a slot chosen for the first time.
    void Use();

    // "LEVEL 1" ... for the levels not yet all done (as the level select
    // names them), "COMPLETE" once `levelCount` are; empty for a bad level.
    std::string LevelDescription(int levelCount) const;

    // Log form, e.g. "Slot: In use: NoLevel: 0 Lives: 0".
    std::string ToString() const;

    bool operator==(const SaveSlot&) const = default;
};

} // namespace QV
