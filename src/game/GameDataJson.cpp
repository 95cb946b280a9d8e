#include "game/GameDataJson.hpp"

#include <nlohmann/json.hpp>

#include <limits>

namespace QV {
namespace {
using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

ordered_json SlotToJson(const SaveSlot& slot)
{
    ordered_json out = ordered_json::object();
    out["inUse"] = slot.inUse;
    out["level"] = slot.level;
    out["lives"] = slot.lives;
    return out;
}

// Reads `object[key]` into `field` when present; false when it has the wrong type.
bool ReadBool(const json& object, const char* key, bool& field, std::string& error)
{
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) {
        error = std::string("\"") + key + "\" is not true or false";
        return false;
    }
    field = it->get<bool>();
    return true;
}

bool IsInt32(const json& value)
{
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (!value.is_number_integer()) return false;
    const int64_t n = value.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

bool ReadInt(const json& object, const char* key, int32_t& field, std::string& error)
{
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!IsInt32(*it)) {
        error = std::string("\"") + key + "\" is not a 32-bit integer";
        return false;
    }
    field = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

bool ReadSlot(const json& value, size_t index, SaveSlot& slot, std::string& error)
{
    if (!value.is_object()) {
        error = "save slot " + std::to_string(index + 1) + " is not an object";
        return false;
    }
    if (ReadBool(value, "inUse", slot.inUse, error) && ReadInt(value, "level", slot.level, error) &&
        ReadInt(value, "lives", slot.lives, error))
        return true;
    error = "save slot " + std::to_string(index + 1) + ": " + error;
    return false;
}

bool ReadSlots(const json& object, std::vector<SaveSlot>& slots, std::string& error)
{
    const auto it = object.find("saveSlots");
    if (it == object.end()) return true;
    if (!it->is_array()) {
        error = "\"saveSlots\" is not a list";
        return false;
    }
    slots.assign(it->size(), SaveSlot{});
    for (size_t i = 0; i < it->size(); ++i)
        if (!ReadSlot((*it)[i], i, slots[i], error)) return false;
    if (slots.size() < GameData::kSlotCount) slots.resize(GameData::kSlotCount);
    return true;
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

std::optional<GameData> GameDataJson::FromJson(std::string_view text, std::string& error)
{
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    GameData data;
    data.Initialize();
    const bool ok = ReadSlots(parsed, data.saveSlots, error) && ReadBool(parsed, "SFX", data.SFX, error) &&
                    ReadBool(parsed, "appRated", data.appRated, error) &&
                    ReadInt(parsed, "restarts", data.restarts, error) &&
                    ReadInt(parsed, "coins", data.coins, error) &&
                    ReadInt(parsed, "bestScore", data.bestScore, error);
    if (!ok) return std::nullopt;
    return data;
}

} // namespace QV
