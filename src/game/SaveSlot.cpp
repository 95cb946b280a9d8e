#include "game/SaveSlot.hpp"

#include "platform/core/Translations.hpp"

namespace QV {

void SaveSlot::Use()
{
    inUse = true;
    level = 0;
    lives = kStartLivesCount;
}

std::string SaveSlot::LevelDescription(int levelCount) const
{
    if (level < 0) return {};
    // The level select's own names: the slot's next level, or all of them done.
    if (level >= levelCount) return Tr(N_("COMPLETE"));
    return Tr(N_("LEVEL")) + " " + std::to_string(level + 1);
}

std::string SaveSlot::ToString() const
{
    return std::string("Slot: In use: ") + (inUse ? "Yes" : "No") + "Level: " + std::to_string(level) +
           " Lives: " + std::to_string(lives);
}

} // namespace QV
