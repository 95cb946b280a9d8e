/*
 * Forwards events to the analytics log under the platform channel, each with a single parameter: a
 * number for level events, text for the others.
 */
#include "platform/services/PlatformAnalytics.hpp"

#include "platform/services/AnalyticsLog.hpp"

void PlatformAnalytics::SendLevelEvent(std::string_view event, int levelIndex)
{
    AnalyticsLog::Append(AnalyticsLog::kPlatformChannel, event, {{kLevelIndex, levelIndex}});
}

void PlatformAnalytics::SendEvent(std::string_view event, std::string_view parameter, const std::string& value)
{
    AnalyticsLog::Append(AnalyticsLog::kPlatformChannel, event, {{parameter, value}});
}
