#pragma once
#include <iosfwd>
#include <map>
#include <string>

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
    std::map<int, LevelCounts> levels;       // by one-based level number
    std::map<std::string, int> segmentDeaths; // by segment name
    int badLines = 0;

    // Reads the log at `path`; false when it cannot be opened. A broken line
    // is counted, reported to `errors` with its number, and skipped.
    bool Read(const std::string& path, std::ostream& errors);
    void Write(std::ostream& out) const;

    // The summary of the data folder's log; the process exit code.
    static int Print(std::ostream& out, std::ostream& errors);
};

} // namespace QV
