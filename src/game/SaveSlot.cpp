/*
 * Sets up a save slot on first use and turns it into text, for the menu by a table lookup on the
 * level index and for the log as one line.
 */
#include "game/SaveSlot.hpp"

#include <array>

#include "platform/core/Translations.hpp"

namespace QV {
namespace {
constexpr std::array<const char*, 11> kLevelDescriptions = {
    "1-1", "1-2", "2-1", "2-2", "3-1", "3-2", "4-1", "4-2", "5-1", "5-2", N_("Complete!")};
} // namespace

void SaveSlot::Use()
{
    inUse = true;
    level = 0;
    lives = kStartLivesCount;
}

std::string SaveSlot::LevelDescription() const
{
    // The negative test must come first, since the index is cast to an unsigned type below.
    if (level < 0 || level >= static_cast<int32_t>(kLevelDescriptions.size())) return {};
    return kLevelDescriptions[static_cast<size_t>(level)];
}

std::string SaveSlot::ToString() const
{
    return std::string("Slot: In use: ") + (inUse ? "Yes" : "No") + "Level: " + std::to_string(level) +
           " Lives: " + std::to_string(lives);
}

} // namespace QV
