/*
 * Keeps the best times as one small JSON object that maps slot digits to level names and seconds,
 * such as {"0": {"Level1": 83.45}}. Best and Submit each load the whole table through Read, and
 * Submit writes the whole table back, so nothing is held in memory between calls. Read checks each
 * entry, and a single bad one makes the whole file count as damaged.
 */
#include "game/BestTimes.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"

namespace QV {
namespace {
std::string FilePath() { return DataFolder::PersistentDataPath() + "/" + BestTimes::kFileName; }
constexpr const char* kDamagedSuffix = ".corrupt";
constexpr int kSlots = 3;
} // namespace

BestTimes::Table BestTimes::Read()
{
    Table table;
    const std::string path = FilePath();
    if (!std::filesystem::exists(path)) return table;
    std::string error;
    auto text = AtomicFile::Read(path, &error, 64 * 1024);
    // With exceptions off, bad text parses to a discarded value, which the object check below
    // refuses.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    auto damaged = [&](const std::string& why) {
        Log::Error(path + ": " + why + "; the best times start again");
        AtomicFile::KeepAside(path, kDamagedSuffix);
        return Table();
    };
    if (!text) return damaged(error);
    if (!j.is_object()) return damaged("not a JSON object");
    for (const auto& [slotName, levels] : j.items()) {
        // Only a one-character key can name a slot: "2" gives 2, while "10" gives -1 and "a" gives
        // 49, and both are refused.
        int slot = slotName.size() == 1 ? slotName[0] - '0' : -1;
        if (slot < 0 || slot >= kSlots || !levels.is_object()) return damaged("slot '" + slotName + "': expected 0 to 2 with an object");
        for (const auto& [level, time] : levels.items()) {
            if (!time.is_number() || !std::isfinite(time.get<double>()) || time.get<double>() <= 0 ||
                time.get<double>() > kLongestTime)
                return damaged("slot " + slotName + ", " + level + ": expected a time in seconds");
            table[slot][level] = time.get<double>();
        }
    }
    return table;
}

bool BestTimes::Write(const Table& table)
{
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [slot, levels] : table)
        for (const auto& [level, time] : levels) j[std::to_string(slot)][level] = time;
    std::string error;
    if (AtomicFile::Write(FilePath(), j.dump(2), &error)) return true;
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
    // These are the limits Read enforces: a stored time outside them would condemn the whole file
    // at the next read. `!(seconds > 0)` also refuses NaN.
    if (slot < 0 || slot >= kSlots || !(seconds > 0) || seconds > kLongestTime) return false;
    Table table = Read();
    auto& levels = table[slot];
    auto it = levels.find(level);
    // A tie is not a new best, so it writes nothing.
    if (it != levels.end() && it->second <= seconds) return false;
    levels[level] = seconds;
    Write(table);
    return true;
}

std::string BestTimes::Format(double seconds)
{
    if (!(seconds >= 0)) seconds = 0;
    // Rounding the total once lets the carry reach the minutes: 59.996 becomes 6000 hundredths and
    // prints "1:00.00", not "0:60.00".
    long long hundredths = std::llround(seconds * 100);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
    return text;
}

} // namespace QV
