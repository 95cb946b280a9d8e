#pragma once
#include <string_view>

namespace QV {

// The three level moments the game reports. Level numbers are one-based
// (the level index + 1). Every report goes through Send, the one place the
// analytics services plug in once they exist; until then it only logs.
class LevelAnalytics {
public:
    static constexpr std::string_view kLevelStart = "level_start";
    static constexpr std::string_view kLevelComplete = "level_complete";
    static constexpr std::string_view kLevelFail = "level_fail";

    static void LevelStart(int levelNumber) { Send(kLevelStart, levelNumber); }
    static void LevelComplete(int levelNumber) { Send(kLevelComplete, levelNumber); }
    static void LevelFail(int levelNumber) { Send(kLevelFail, levelNumber); }

private:
    static void Send(std::string_view event, int levelNumber);
};

} // namespace QV
