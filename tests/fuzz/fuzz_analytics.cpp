// An analytics log of any bytes: --stats never throws and counts only levels
// that exist; a line appended after it is read back whole.
#include <sstream>

#include "FuzzSupport.hpp"
#include "game/AnalyticsSummary.hpp"
#include "game/GameState.hpp"
#include "game/LevelList.hpp"
#include "platform/services/AnalyticsLog.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ClearData();
    const std::string path = fuzz::WriteData(AnalyticsLog::kFileName, data, size);
    std::ostringstream out, errors;
    QV::AnalyticsSummary before;
    before.Read(path, errors);
    for (const auto& [level, counts] : before.levels)
        if (level < 1 || level > QV::LevelList::Count()) __builtin_trap();
    if (!AnalyticsLog::Append(AnalyticsLog::kPlatformChannel, "level_start", {{"level_index", 1}})) return 0;
    QV::AnalyticsSummary after;
    after.Read(path, errors);
    if (after.levels[1].starts != before.levels[1].starts + 1) __builtin_trap();
    after.Write(out);
    return 0;
}
