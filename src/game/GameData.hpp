#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/SaveSlot.hpp"

namespace QV {

// Everything the game keeps between launches. GameState owns the live record;
// the HUD and menus change its fields directly. GameDataFile stores it.
struct GameData {
    static constexpr int kSlotCount = 3;
    static constexpr int32_t kDefaultRestarts = 20;
    // A restart count this large is shown as "∞".
    static constexpr int32_t kUnlimitedRestarts = std::numeric_limits<int32_t>::max();

    std::vector<SaveSlot> saveSlots; // index 0 to 2 once initialised
    bool SFX = false;                // music and sound effects on
    bool appRated = false;           // the store page was opened to rate the app
    int32_t restarts = kDefaultRestarts;
    int32_t coins = 0;
    int32_t bestScore = 0;           // highest run score

    // Three new slots, sound on, default restarts, no coins; `appRated` and
    // `bestScore` keep their values.
    void Initialize();

    // Multi-line log form, starting "1: Slot: In use: ...".
    std::string ToString() const;

    // The restart count as the menus show it: digits, or "∞" when unlimited.
    std::string RestartsText() const;

    bool operator==(const GameData&) const = default;
};

} // namespace QV
