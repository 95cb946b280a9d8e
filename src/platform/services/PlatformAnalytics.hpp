#pragma once
#include <string>
#include <string_view>

// The engine's own analytics channel: standard level events with an index,
// and a few events of the game's own, written to the analytics log at once.
class PlatformAnalytics {
public:
    static constexpr const char* kLevelIndex = "level_index";
    static void SendLevelEvent(std::string_view event, int levelIndex);
    // An event of the game's own with one text parameter.
    static void SendEvent(std::string_view event, std::string_view parameter, const std::string& value);
};
