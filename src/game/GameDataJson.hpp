#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameData.hpp"

namespace QV {

// The save record as JSON text: compact, keys in field order.
class GameDataJson {
public:
    // Deepest nesting of objects and lists a save's text may have; a record
    // has three (record, slot list, slot).
    static constexpr int kMaxDepth = 16;

    static std::string ToJson(const GameData& data);

    // Text that is not a JSON object, or nests deeper than kMaxDepth, fails
    // with `error` saying what is wrong. Unknown keys are ignored. A known key
    // whose value has the wrong type or is out of range keeps the default of
    // an initialised record for that field alone (and for a slot that is not
    // an object, that whole slot); each such fallback is added to `fellBack`
    // when given. Missing keys keep the defaults too, and missing slots are
    // added, so the menus always find three.
    static std::optional<GameData> FromJson(std::string_view text, std::string& error,
                                            std::vector<std::string>* fellBack = nullptr);

    // Whether the JSON text nests no deeper than `maxDepth` (it may still be
    // invalid JSON). Checked before parsing, since printing or walking a
    // deeper tree recursively can run out of stack.
    static bool DepthWithin(std::string_view text, int maxDepth);
};

} // namespace QV
