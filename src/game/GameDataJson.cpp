/*
 * Turns the game record into compact JSON text and back. Writing builds the object key by key;
 * reading starts from an initialised record and overwrites it field by field, so a missing or bad
 * value costs just its own default. Text that nests too deep, does not parse or is not an object
 * is refused before a record is built. Notes about fallbacks gather in one list shared by the slot
 * reader and the top-level reader, and reach the caller when reading succeeds.
 */
#include "game/GameDataJson.hpp"

#include "platform/core/JsonFieldReader.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace QV {
namespace {
using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// Lowest value each counter may hold; lives alone go below zero.
constexpr int32_t kNoLowerBound = std::numeric_limits<int32_t>::min();
constexpr int32_t kLowestLevel = 0;
constexpr int32_t kLowestCount = 0; // restarts, coins, best score

ordered_json SlotToJson(const SaveSlot& slot)
{
    // An ordered object keeps the keys in the order they are added; the plain json type would sort
    // them by name.
    ordered_json out = ordered_json::object();
    out["inUse"] = slot.inUse;
    out["level"] = slot.level;
    out["lives"] = slot.lives;
    return out;
}

// Reads the known keys of one JSON object; a bad value is noted and the field keeps its value.
class FieldReader {
public:
    // Keeps references to the object and the note list, so both must outlive the reader; `where`
    // is the prefix of its notes.
    FieldReader(const json& object, std::string where, std::vector<std::string>& fellBack)
        : object_(object), where_(std::move(where)), fellBack_(fellBack)
    {
    }

    void Bool(const char* key, bool& field)
    {
        const auto it = object_.find(key);
        if (it == object_.end()) return;
        if (it->is_boolean())
            field = it->get<bool>();
        else
            Note(key, "is not true or false");
    }

    void Int(const char* key, int32_t& field, int32_t lowest)
    {
        const auto it = object_.find(key);
        if (it == object_.end()) return;
        // Unsigned first: a value above the int64 range must not be read as one.
        const bool whole = it->is_number_integer();
        // The parser stores non-negative whole numbers as unsigned, so 3000000000 is compared as
        // such and refused, while -1 takes the signed branch and fails for a lowest of 0. The
        // unsigned branch needs no check against `lowest`, since no caller passes one above 0.
        const bool fits = whole && (it->is_number_unsigned()
                                        ? it->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                        : it->get<int64_t>() >= lowest && it->get<int64_t>() <= INT32_MAX);
        if (fits)
            field = static_cast<int32_t>(it->get<int64_t>());
        else if (!whole)
            Note(key, "is not a whole number");
        else
            Note(key, "is out of range (" + std::to_string(lowest) + " to " + std::to_string(INT32_MAX) + ")");
    }

private:
    void Note(const char* key, const std::string& problem)
    {
        fellBack_.push_back(where_ + "\"" + key + "\" " + problem);
    }

    const json& object_;
    std::string where_;
    std::vector<std::string>& fellBack_;
};

void ReadSlots(const json& object, std::vector<SaveSlot>& slots, std::vector<std::string>& fellBack)
{
    const auto it = object.find("saveSlots");
    if (it == object.end()) return;
    if (!it->is_array()) {
        fellBack.push_back("\"saveSlots\" is not a list");
        return;
    }
    // The slots of the initialised record are dropped here, so keys absent from a slot keep the
    // defaults of a new SaveSlot.
    slots.assign(it->size(), SaveSlot{});
    for (size_t i = 0; i < it->size(); ++i) {
        const json& value = (*it)[i];
        const std::string where = "save slot " + std::to_string(i + 1);
        if (!value.is_object()) {
            fellBack.push_back(where + " is not an object");
            continue;
        }
        FieldReader slot(value, where + ": ", fellBack);
        slot.Bool("inUse", slots[i].inUse);
        slot.Int("level", slots[i].level, kLowestLevel);
        slot.Int("lives", slots[i].lives, kNoLowerBound);
    }
    // A list of one slot gains two new ones; a list longer than three is kept whole.
    if (slots.size() < GameData::kSlotCount) slots.resize(GameData::kSlotCount);
}
} // namespace

std::string GameDataJson::ToJson(const GameData& data)
{
    ordered_json out = ordered_json::object();
    out["saveSlots"] = ordered_json::array();
    for (const SaveSlot& slot : data.saveSlots) out["saveSlots"].push_back(SlotToJson(slot));
    out["SFX"] = data.SFX;
    out["appRated"] = data.appRated;
    out["restarts"] = data.restarts;
    out["coins"] = data.coins;
    out["bestScore"] = data.bestScore;
    return out.dump();
}

bool GameDataJson::DepthWithin(std::string_view text, int maxDepth)
{
    return JsonFieldReader::DepthWithin(text, maxDepth);
}

std::optional<GameData> GameDataJson::FromJson(std::string_view text, std::string& error,
                                               std::vector<std::string>* fellBack)
{
    if (!DepthWithin(text, kMaxDepth)) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    std::vector<std::string> notes;
    GameData data;
    data.Initialize();
    ReadSlots(parsed, data.saveSlots, notes);
    FieldReader record(parsed, "", notes);
    record.Bool("SFX", data.SFX);
    record.Bool("appRated", data.appRated);
    // The unlimited count is the largest int32_t, just inside the accepted range, so it survives a
    // save and a load.
    record.Int("restarts", data.restarts, kLowestCount);
    record.Int("coins", data.coins, kLowestCount);
    record.Int("bestScore", data.bestScore, kLowestCount);
    // Handed over here and not earlier: on the failing returns above the caller's list stays
    // untouched, and on success its old content is replaced.
    if (fellBack) *fellBack = std::move(notes);
    return data;
}

} // namespace QV
