/*
 * Resets the game record to its starting values and turns it into text for the log and the menus.
 */
#include "game/GameData.hpp"

#include <algorithm>

namespace QV {

void GameData::Initialize()
{
    saveSlots.assign(kSlotCount, SaveSlot{});
    SFX = true;
    restarts = kDefaultRestarts;
    coins = 0;
}

std::string GameData::ToString() const
{
    std::string text;
    // The list can be empty before Initialize or longer than three after loading a save, so the
    // smaller count bounds the loop.
    const size_t shown = std::min(saveSlots.size(), static_cast<size_t>(kSlotCount));
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0) text += "\n";
        text += std::to_string(i + 1) + ": " + saveSlots[i].ToString();
    }
    return text + "\nrated: " + (appRated ? "Rated" : "Not Rated") + "\nSFX:" + (SFX ? "ON" : "OFF") +
           "\nRestarts:" + std::to_string(restarts) + "\nBest:" + std::to_string(bestScore);
}

std::string GameData::RestartsText() const
{
    return restarts == kUnlimitedRestarts ? "∞" : std::to_string(restarts);
}

} // namespace QV
