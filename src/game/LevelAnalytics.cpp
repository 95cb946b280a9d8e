#include "game/LevelAnalytics.hpp"

#include <string>

#include "platform/core/Log.hpp"

namespace QV {

void LevelAnalytics::Send(std::string_view event, int levelNumber)
{
    Log::Info("Analytics event " + std::string(event) + " level_index=" + std::to_string(levelNumber));
}

} // namespace QV
