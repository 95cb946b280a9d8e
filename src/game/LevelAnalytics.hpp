#pragma once
#include <string>
#include <string_view>

namespace QV {

// The three level moments the game reports, each to both analytics channels:
// first the platform's level event with "level_index", then the analytics
// SDK's level-start or level-end event with the level name (and success flag).
// Level numbers are one-based (the level index + 1).
class LevelAnalytics {
public:
    static constexpr std::string_view kLevelStart = "level_start";
    static constexpr std::string_view kLevelComplete = "level_complete";
    static constexpr std::string_view kLevelFail = "level_fail";
    // The game's own event: a death in a segment of the trap course.
    static constexpr std::string_view kSegmentFail = "segment_fail";
    static constexpr std::string_view kSegmentParameter = "segment";

    static void LevelStart(int levelNumber);
    static void LevelComplete(int levelNumber);
    static void LevelFail(int levelNumber);
    static void SegmentFail(const std::string& segment);
};

} // namespace QV
