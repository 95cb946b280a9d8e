/*
 * Level starts, completions and failures go first through Platform, which logs and sends them,
 * then to the SDK as a start or end event. Completion and failure share one SDK end event and
 * differ there only in the success flag. Segment deaths take a shorter path: a single platform
 * event, with no log line written here.
 */
#include "game/LevelAnalytics.hpp"

#include "game/GameState.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/AnalyticsSdk.hpp"
#include "platform/services/PlatformAnalytics.hpp"

namespace QV {
namespace {
constexpr int kSuccess = 1;
constexpr int kFailure = 0;

void Platform(std::string_view event, int levelNumber)
{
    Log::Info("Analytics event " + std::string(event) + " level_index=" + std::to_string(levelNumber));
    PlatformAnalytics::SendLevelEvent(event, levelNumber);
}

void SdkLevelEnd(int levelNumber, int success)
{
    AnalyticsSdk::Shared().LogEvent(AnalyticsSdk::kEventLevelEnd,
                                    {{AnalyticsSdk::kParameterLevelName, std::to_string(levelNumber)},
                                     {AnalyticsSdk::kParameterSuccess, success}});
}
} // namespace

void LevelAnalytics::LevelStart(int levelNumber)
{
    Platform(kLevelStart, levelNumber);
    AnalyticsSdk::Shared().LogEvent(AnalyticsSdk::kEventLevelStart,
                                    {{AnalyticsSdk::kParameterLevelName, std::to_string(levelNumber)}});
}

void LevelAnalytics::LevelComplete(int levelNumber)
{
    Platform(kLevelComplete, levelNumber);
    SdkLevelEnd(levelNumber, kSuccess);
}

// The replay test comes before both sends, so a replayed death reaches neither channel. With no
// GameState instance the failure is reported.
void LevelAnalytics::LevelFail(int levelNumber)
{
    // A death inside the hint's replay is the replay's, not the player's.
    if (GameState::instance && GameState::instance->replayingSolution) return;
    Platform(kLevelFail, levelNumber);
    SdkLevelEnd(levelNumber, kFailure);
}

void LevelAnalytics::SegmentFail(const std::string& segment)
{
    PlatformAnalytics::SendEvent(kSegmentFail, kSegmentParameter, segment);
}

} // namespace QV
