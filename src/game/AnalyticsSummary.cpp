/*
 * Turns the analytics log into a printed table. Print() has Read() split the file into lines,
 * CountLine() parses each one and adds it to the level or segment counts, and Write() prints those
 * counts. Counts add up across calls, so a second Read() on the same object extends the first.
 * Broken lines are reported and skipped, so one of them does not cost the rest of the log.
 */
#include "game/AnalyticsSummary.hpp"

#include <iomanip>
#include <ostream>

#include "game/GameState.hpp"
#include "game/LevelAnalytics.hpp"
#include "game/LevelList.hpp"
#include "platform/core/JsonFieldReader.hpp"
#include "platform/services/AnalyticsLog.hpp"
#include "platform/services/PlatformAnalytics.hpp"
#include "platform/storage/AtomicFile.hpp"

namespace QV {
namespace {
constexpr int kColumn = 12; // characters per column of the printed table
using Json = JsonFieldReader::Json;

const Json* Field(const Json& object, std::string_view key)
{
    // The result points into the object, so it is valid only while that object lives.
    const auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}
} // namespace

bool AnalyticsSummary::Read(const std::string& path, std::ostream& errors)
{
    std::string error;
    AtomicFile::ReadFailure failure{};
    const auto text = AtomicFile::Read(path, error, kMaxFileBytes, &failure);
    // Only this failure returns false. Others are reported and return true, so the caller still
    // prints a table, with nothing counted.
    if (!text && failure == AtomicFile::ReadFailure::CannotRead) return false;
    if (!text) {
        errors << error << "; nothing counted\n";
        return true;
    }
    size_t from = 0;
    for (int number = 1; from < text->size(); ++number) {
        size_t end = text->find('\n', from);
        if (end == std::string::npos) end = text->size();
        CountLine(std::string_view(*text).substr(from, end - from), path + " line " + std::to_string(number), errors);
        // Steps over the newline. For "a\n" the next start is 2, the text's size, so the loop ends
        // without an extra empty line.
        from = end + 1;
    }
    return true;
}

void AnalyticsSummary::CountLine(std::string_view text, const std::string& where, std::ostream& errors)
{
    if (text.empty()) return;
    std::string error;
    const auto line = JsonFieldReader::ParseObject(text, error);
    const Json* event = line ? Field(*line, "event") : nullptr;
    const Json* parameters = line ? Field(*line, "parameters") : nullptr;
    if (!event || !event->is_string() || !parameters || !parameters->is_object()) {
        errors << where << ": not an event object with 'event' and 'parameters'; skipped\n";
        ++badLines;
        return;
    }
    const Json* channel = Field(*line, "channel");
    // A line from another channel is well formed, so it is left out without counting as bad.
    if (!channel || !channel->is_string() || channel->get<std::string>() != AnalyticsLog::kPlatformChannel) return;
    const std::string name = event->get<std::string>();
    if (name == LevelAnalytics::kSegmentFail) {
        // Handled before the level index is looked up, so a segment death needs no level.
        const Json* segment = Field(*parameters, LevelAnalytics::kSegmentParameter);
        if (segment && segment->is_string()) segmentDeaths[segment->get<std::string>()] += 1;
        return;
    }
    // Only levels that exist: "level_index" counts from 1.
    const Json* index = Field(*parameters, PlatformAnalytics::kLevelIndex);
    const auto number = index ? JsonFieldReader::WholeNumber(*index, 1, LevelList::Count()) : std::nullopt;
    if (!number) return;
    // Creates the row on first use, even when the event is none of the three below.
    LevelCounts& level = levels[static_cast<int>(*number)];
    if (name == LevelAnalytics::kLevelStart) level.starts += 1;
    else if (name == LevelAnalytics::kLevelComplete) level.completions += 1;
    else if (name == LevelAnalytics::kLevelFail) level.deaths += 1;
}

void AnalyticsSummary::Write(std::ostream& out) const
{
    out << std::left << std::setw(kColumn) << "level" << std::setw(kColumn) << "starts" << std::setw(kColumn)
        << "completions" << "deaths\n";
    // Level numbers count from 1 but SceneForLevel() is given one less, so level 1 asks for 0.
    for (const auto& [number, c] : levels)
        out << std::setw(kColumn) << GameState::SceneForLevel(number - 1) << std::setw(kColumn) << c.starts
            << std::setw(kColumn) << c.completions << c.deaths << '\n';
    out << "\ndeaths per course segment\n";
    if (segmentDeaths.empty()) out << "  none\n";
    for (const auto& [segment, deaths] : segmentDeaths) out << "  " << std::setw(kColumn) << segment << deaths << '\n';
}

int AnalyticsSummary::Print(std::ostream& out, std::ostream& errors)
{
    AnalyticsSummary summary;
    const std::string path = AnalyticsLog::Path();
    if (!summary.Read(path, errors)) {
        out << "No analytics yet: " << path << " does not exist\n";
        // A log that cannot be opened is not an error for the exit code.
        return 0;
    }
    out << "Analytics from " << path << "\n\n";
    summary.Write(out);
    return 0;
}

} // namespace QV
