#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The file both analytics channels write to: "analytics.jsonl" in the data
// folder, one JSON object per line with the time, the channel, the event and
// its parameters. Main thread only.
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kPlatformChannel = "platform";
    static constexpr const char* kSdkChannel = "sdk";

    static std::string Path();
    // Appends one whole line; false when it could not (logged once per run).
    static bool Append(std::string_view channel, std::string_view event, const nlohmann::json& parameters);
    // Whether the file can be opened for appending, without writing to it.
    static bool CanOpen();
    static bool CanOpen(const std::string& path);
};
