#pragma once
#include <map>
#include <optional>
#include <string>

namespace QV {

// The speedrun timer's best times, per save slot and per level ("GameScene",
// "Level1" ...), in "records.json" in the data folder, apart from the save
// file. A bad time is logged and left out; a file that is not JSON is kept
// aside and the records start empty; one that cannot be read is left alone.
class BestTimes {
public:
    static constexpr const char* kFileName = "records.json";
    static constexpr double kLongestTime = 24 * 3600; // s: longer is not a time we keep
    static constexpr size_t kMaxFileBytes = 64 * 1024;  // bytes; three slots of five levels are far less

    // The best time of `level` in `slot`, read from the file each call (it is tiny).
    static std::optional<double> Best(int slot, const std::string& level);
    // Keeps `seconds` when it beats the best (or there is none); true when it did.
    static bool Submit(int slot, const std::string& level, double seconds);
    // "1:23.45" (minutes, seconds, hundredths); hours are shown as minutes past 59.
    static std::string Format(double seconds);

private:
    using Table = std::map<int, std::map<std::string, double>>;
    // `maySave` false: the file is there and could not be read (or kept aside), so it is not written over.
    static Table Read(bool* maySave = nullptr);
    static bool Write(const Table& table);
};

} // namespace QV
