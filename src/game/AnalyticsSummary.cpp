/*
 * Turns the analytics log, one JSON object per line, into counts per level and per course segment,
 * then prints them as text. Print builds a fresh summary, fills it with Read and passes it to
 * Write. Read adds to the existing counts, so reading a second file would combine the two.
 */
#include "game/AnalyticsSummary.hpp"

#include <fstream>
#include <iomanip>
#include <ostream>

#include <nlohmann/json.hpp>

#include "game/LevelAnalytics.hpp"
#include "platform/services/AnalyticsLog.hpp"
#include "platform/services/PlatformAnalytics.hpp"

namespace QV {
namespace {
// The longest heading, "completions", has 11 characters, so 12 leaves one space after it.
constexpr int kColumn = 12; // characters per column of the printed table
}

bool AnalyticsSummary::Read(const std::string& path, std::ostream& errors)
{
    std::ifstream in(path);
    if (!in) return false;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Blank lines are counted too, so the number in a message matches the file.
        ++number;
        if (text.empty()) continue;
        // With exceptions off, broken text yields a discarded value that fails is_object(). That
        // test has to come first, because value() throws on anything but an object.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object() || !line.value("event", nlohmann::json()).is_string() ||
            !line.value("parameters", nlohmann::json()).is_object()) {
            errors << path << " line " << number << ": not an event object with 'event' and 'parameters'; skipped\n";
            ++badLines;
            continue;
        }
        if (line.value("channel", "") != AnalyticsLog::kPlatformChannel) continue;
        const std::string event = line["event"];
        const nlohmann::json& p = line["parameters"];
        if (event == LevelAnalytics::kSegmentFail && p.value(LevelAnalytics::kSegmentParameter, nlohmann::json()).is_string()) {
            segmentDeaths[p[LevelAnalytics::kSegmentParameter]] += 1;
            continue;
        }
        // A missing index reads as null and is skipped, as are 3.5 and "3".
        if (!p.value(PlatformAnalytics::kLevelIndex, nlohmann::json()).is_number_integer()) continue;
        LevelCounts& level = levels[p[PlatformAnalytics::kLevelIndex].get<int>()];
        if (event == LevelAnalytics::kLevelStart) level.starts += 1;
        else if (event == LevelAnalytics::kLevelComplete) level.completions += 1;
        else if (event == LevelAnalytics::kLevelFail) level.deaths += 1;
    }
    return true;
}

void AnalyticsSummary::Write(std::ostream& out) const
{
    // std::left stays in force for the stream, but setw covers only the next item and has to be
    // repeated.
    out << std::left << std::setw(kColumn) << "level" << std::setw(kColumn) << "starts" << std::setw(kColumn)
        << "completions" << "deaths\n";
    for (const auto& [number, c] : levels)
        out << std::setw(kColumn) << number << std::setw(kColumn) << c.starts << std::setw(kColumn) << c.completions
            << c.deaths << '\n';
    out << "\ndeaths per course segment\n";
    if (segmentDeaths.empty()) out << "  none\n";
    for (const auto& [segment, deaths] : segmentDeaths) out << "  " << std::setw(kColumn) << segment << deaths << '\n';
}

int AnalyticsSummary::Print(std::ostream& out, std::ostream& errors)
{
    AnalyticsSummary summary;
    const std::string path = AnalyticsLog::Path();
    // A log that cannot be opened is an ordinary result, so this path also returns 0.
    if (!summary.Read(path, errors)) {
        out << "No analytics yet: " << path << " does not exist\n";
        return 0;
    }
    out << "Analytics from " << path << "\n\n";
    summary.Write(out);
    return 0;
}

} // namespace QV
