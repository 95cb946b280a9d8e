#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/GameData.hpp"

namespace QV {

// The save record as JSON text: compact, keys in field order.
class GameDataJson {
public:
    static std::string ToJson(const GameData& data);

    // Unknown keys are ignored; a known key with a value of the wrong type, or
    // text that is not a JSON object, fails with `error` saying what is wrong.
    // Missing keys keep the defaults of an initialised record, and missing slots
    // are added, so the menus always find three.
    static std::optional<GameData> FromJson(std::string_view text, std::string& error);
};

} // namespace QV
