#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

namespace QV {

// `snarewood --stats`: starts, completions and deaths per level and deaths
// per course segment, counted from the platform channel of the analytics log
// (the SDK channel repeats the same moments, so it is not counted twice).
class AnalyticsSummary {
public:
    struct LevelCounts {
        int starts = 0;
        int completions = 0;
        int deaths = 0;
    };
    std::map<int, LevelCounts> levels;       // by one-based level number, only levels that exist
    std::map<std::string, int> segmentDeaths; // by segment name
    int badLines = 0;

    static constexpr size_t kMaxFileBytes = size_t{64} << 20; // bytes; years of play are far less

    // Reads the log at `path`; false when it cannot be opened. A broken line
    // is counted, reported to `errors` with its number, and skipped.
    bool Read(const std::string& path, std::ostream& errors);
    // One line of the log; `where` names it in `errors`.
    void CountLine(std::string_view text, const std::string& where, std::ostream& errors);
    // One row per level, named as its scene ("Level1").
    void Write(std::ostream& out) const;

    // The summary of the data folder's log; the process exit code.
    static int Print(std::ostream& out, std::ostream& errors);
};

} // namespace QV
