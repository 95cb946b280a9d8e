/*
 * Keeps the best time of each level for each slot in a small JSON file. Both Best and Submit read
 * the whole table afresh, and Submit writes it back whole when a time improves. Entries are
 * checked one by one while reading, so a bad one costs only itself. Since Write stores just the
 * table it is given, an entry that Read left out is gone from the file after the next successful
 * write.
 */
#include "game/BestTimes.hpp"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/core/JsonFieldReader.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DataFolderLock.hpp"

namespace QV {
namespace {
std::string FilePath() { return DataFolder::PersistentDataPath() + "/" + BestTimes::kFileName; }
constexpr int kSlots = 3;
} // namespace

BestTimes::Table BestTimes::Read(bool* maySave)
{
    Table table;
    const std::string path = FilePath();
    DataFile::Loaded file = DataFile::Load(path, "the best times", kMaxFileBytes);
    // Set before the early return, so the caller learns whether it may write even when there is no
    // document.
    if (maySave) *maySave = file.MaySave();
    if (!file.doc) return table;
    for (const auto& [slotName, levels] : file.doc->items()) {
        // Only a one-character name can be a slot: "2" gives 2, "10" gives -1, and "a" gives 49,
        // which the range test refuses.
        const int slot = slotName.size() == 1 ? slotName[0] - '0' : -1;
        JsonFieldReader slotFields(*file.doc, path);
        if (slot < 0 || slot >= kSlots) {
            slotFields.Reject(slotName.c_str(), "expected a slot from 0 to 2");
            continue;
        }
        if (!slotFields.Object(slotName.c_str())) continue;
        JsonFieldReader times(levels, path, slotName + ".");
        for (const auto& entry : levels.items()) {
            double seconds = 0;
            if (!times.Read(entry.key().c_str(), seconds, 0, kLongestTime)) continue;
            // The range given to Read starts at 0, so zero itself is turned away here; Submit
            // refuses it too.
            if (seconds > 0) table[slot][entry.key()] = seconds;
            else times.Reject(entry.key().c_str(), "expected a time above 0");
        }
    }
    return table;
}

bool BestTimes::Write(const Table& table)
{
    // Slots without levels add nothing, so an empty table is written as an empty object.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [slot, levels] : table)
        for (const auto& [level, time] : levels) j[std::to_string(slot)][level] = time;
    std::string error;
    if (AtomicFile::Write(FilePath(), j.dump(2), error)) return true;
    Log::Error("cannot save the best times: " + error);
    return false;
}

std::optional<double> BestTimes::Best(int slot, const std::string& level)
{
    Table table = Read();
    auto s = table.find(slot);
    if (s == table.end()) return std::nullopt;
    auto l = s->second.find(level);
    if (l == s->second.end()) return std::nullopt;
    return l->second;
}

bool BestTimes::Submit(int slot, const std::string& level, double seconds)
{
    // Written as !(seconds > 0) so that NaN, which fails every comparison, is refused as well.
    if (slot < 0 || slot >= kSlots || !(seconds > 0) || seconds > kLongestTime) return false;
    bool maySave = true;
    Table table = Read(&maySave);
    auto& levels = table[slot];
    auto it = levels.find(level);
    // An equal time does not count as a new best.
    if (it != levels.end() && it->second <= seconds) return false;
    levels[level] = seconds;
    // A file that could not be read stays as it was; the time counts for this run's screen only.
    if (maySave && DataFolderLock::MaySave()) Write(table);
    return true;
}

std::string BestTimes::Format(double seconds)
{
    // Catches NaN along with negative times; both show as 0:00.00.
    if (!(seconds >= 0)) seconds = 0;
    // Rounding once, before splitting, lets the carry reach the minutes: 59.996 becomes 6000
    // hundredths and shows as 1:00.00, never as 60 seconds.
    long long hundredths = std::llround(seconds * 100);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
    return text;
}

} // namespace QV
