/*
 * Reads the hint tips from a JSON file into two maps and picks the one that fits a death. Load
 * checks the overall shape before ReadSegments and ReadLevels fill the maps; a wrong shape costs
 * all tips, a bad entry only itself. For relies on the order in which ReadLevels leaves the
 * sections.
 */
#include "game/HintTips.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/AssetFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"

namespace QV {
namespace {
using nlohmann::json;

void ReadSegments(const json& doc, HintTips& tips, const std::string& path)
{
    const json segments = doc.value("segments", json::object());
    for (auto& [name, tip] : segments.items()) {
        if (tip.is_string()) tips.segments[name] = tip;
        else Log::Warning(path + ": segment '" + name + "' needs a text tip");
    }
}

void ReadLevels(const json& doc, HintTips& tips, const std::string& path)
{
    const json levels = doc.value("levels", json::object());
    for (auto& [scene, sections] : levels.items()) {
        if (!sections.is_array()) {
            Log::Warning(path + ": level '" + scene + "' needs a list of sections");
            continue;
        }
        std::vector<HintTips::Section>& out = tips.levels[scene];
        for (const json& s : sections) {
            // The object test comes first because `value` throws on anything else. A missing key
            // yields null, which fails the type test just as a wrong type does.
            if (!s.is_object() || !s.value("from", json()).is_number() || !s.value("tip", json()).is_string()) {
                Log::Warning(path + ": level '" + scene + "': a section needs a number 'from' and a text 'tip'");
                continue;
            }
            out.push_back({s["from"].get<float>(), s["tip"].get<std::string>()});
        }
        // For keeps the last section that matches, so they must ascend by `from`, whatever the
        // file's order.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
    }
}
} // namespace

HintTips HintTips::Load(const std::string& path)
{
    HintTips tips;
    std::string error;
    const auto text = AtomicFile::Read(path, error);
    if (!text) {
        Log::Warning("Hint tips " + path + " cannot be read (" + error + "); the hint shows the usual cards");
        return tips;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which the is_object test
    // below turns away. A missing 'segments' or 'levels' counts as an empty object and passes.
    const json doc = json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.value("segments", json::object()).is_object() ||
        !doc.value("levels", json::object()).is_object()) {
        Log::Warning("Hint tips " + path + ": needs a JSON object with 'segments' and 'levels' objects; no tips");
        return tips;
    }
    // The type is tested first because reading a non-string title as text would throw.
    tips.title = doc.value("title", json("")).is_string() ? doc.value("title", "") : "";
    ReadSegments(doc, tips, path);
    ReadLevels(doc, tips, path);
    return tips;
}

const HintTips& HintTips::Shared()
{
    static const HintTips tips = Load(AssetFolder::Path() + "/" + kFileName);
    return tips;
}

std::string HintTips::For(const std::string& segment, const std::string& level, float x) const
{
    // A known segment settles it: one without a tip gives an empty text and does not fall back to
    // the level's sections.
    if (!segment.empty()) {
        auto it = segments.find(segment);
        return it == segments.end() ? std::string() : it->second;
    }
    auto it = levels.find(level);
    if (it == levels.end()) return {};
    std::string tip;
    // With sections from 0, 40 and 90 and x = 55, the tip of 0 is replaced by that of 40, and 90
    // is passed over. An x before the first section gives no tip.
    for (const Section& s : it->second)
        if (s.from <= x) tip = s.tip;
    return tip;
}

} // namespace QV
