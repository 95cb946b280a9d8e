/*
 * Turns a JSON file into the settings, placement rewards and cards that the local ad network runs
 * on. Load starts from the struct's defaults and lets the readers overwrite what the file
 * supplies; a rejected number, placement or card is logged and skipped. RewardFor later answers
 * from the placements map, where the empty name is the fallback.
 */
#include "platform/services/AdCatalog.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/AssetFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"

namespace {
using nlohmann::json;

// T follows the field, so bannerHeight is read as an int and 20.7 in the file becomes 20. A
// missing key keeps the default silently; text or a negative number keeps it with a warning.
template <class T>
void ReadNumber(const json& doc, const char* key, T& out, const std::string& path)
{
    if (!doc.contains(key)) return;
    if (!doc[key].is_number() || doc[key].get<double>() < 0) {
        Log::Warning(path + ": field '" + key + "' must be a number of at least 0; keeping " + std::to_string(out));
        return;
    }
    out = doc[key].get<T>();
}

void ReadPlacements(const json& doc, AdCatalog& c, const std::string& path)
{
    if (!doc.contains("placements")) return;
    if (!doc["placements"].is_object()) {
        Log::Warning(path + ": field 'placements' must be an object of placement names");
        return;
    }
    for (auto& [name, p] : doc["placements"].items()) {
        // Types are checked first because the typed value() calls below throw on a mismatch. The
        // json defaults let missing keys pass, so a placement of {} becomes an empty reward with
        // amount 0.
        if (!p.is_object() || !p.value("reward", json("")).is_string() || !p.value("amount", json(0)).is_number()) {
            Log::Warning(path + ": placement '" + name + "' needs a text 'reward' and a number 'amount'");
            continue;
        }
        // "default" in the file is stored under "", the key RewardFor falls back to.
        c.placements[name == "default" ? "" : name] = {p.value("reward", ""), p.value("amount", 0.0)};
    }
}

void ReadCards(const json& doc, AdCatalog& c, const std::string& path)
{
    if (!doc.contains("cards")) return;
    if (!doc["cards"].is_array()) {
        Log::Warning(path + ": field 'cards' must be a list");
        return;
    }
    int index = 0;
    for (const json& card : doc["cards"]) {
        // The index also advances for rejected cards, so the logged number is the zero-based
        // position in the file's list.
        const std::string where = path + ": card " + std::to_string(index++);
        if (!card.is_object() || !card.value("title", json()).is_string()) {
            Log::Warning(where + " needs a text 'title'");
            continue;
        }
        AdCatalog::Card out;
        out.title = card["title"];
        out.colour = card.value("colour", out.colour);
        for (const json& line : card.value("lines", json::array()))
            if (line.is_string()) out.lines.push_back(line);
        for (const json& sprite : card.value("picture", json::array()))
            if (sprite.is_string()) out.picture.push_back(sprite);
        c.cards.push_back(out);
    }
}
} // namespace

std::string AdCatalog::DefaultPath() { return AssetFolder::Path() + "/" + kFileName; }

AdCatalog AdCatalog::Load(const std::string& path)
{
    AdCatalog c;
    std::string error;
    auto text = AtomicFile::Read(path, &error);
    // Stays null when the file cannot be read; contains() is false on null, so the readers below
    // leave the defaults alone.
    json doc;
    if (!text) {
        Log::Warning("Ad catalogue " + path + " cannot be read (" + error + "); using the built-in one");
    } else {
        // With exceptions off, malformed text gives a discarded value, which is no object and
        // takes the same branch as valid JSON of the wrong type.
        doc = json::parse(*text, nullptr, false);
        if (!doc.is_object()) {
            Log::Warning("Ad catalogue " + path + " is not a JSON object; using the built-in one");
            doc = json::object();
        }
    }
    ReadNumber(doc, "loadSeconds", c.loadSeconds, path);
    ReadNumber(doc, "failChance", c.failChance, path);
    ReadNumber(doc, "retrySeconds", c.retrySeconds, path);
    ReadNumber(doc, "interstitialClosableAfter", c.interstitialClosableAfter, path);
    ReadNumber(doc, "interstitialAutoCloseAfter", c.interstitialAutoCloseAfter, path);
    ReadNumber(doc, "rewardedSeconds", c.rewardedSeconds, path);
    ReadNumber(doc, "bannerHeight", c.bannerHeight, path);
    ReadPlacements(doc, c, path);
    ReadCards(doc, c, path);
    // HouseAdNetwork::Show steps through the cards modulo cards.size(), so an empty list would
    // mean a division by zero.
    if (c.cards.empty()) c.cards.push_back({"SNAREWOOD", {"Nothing is what it seems."}, "#3c5fe0", {}});
    return c;
}

// If "" pays 1 and "shop" pays 3, then "shop" gives 3 and an unlisted "menu" gives 1. Without a ""
// entry, "menu" gives an empty name and 0.
AdCatalog::Reward AdCatalog::RewardFor(const std::string& placement) const
{
    if (auto it = placements.find(placement); it != placements.end()) return it->second;
    if (auto it = placements.find(""); it != placements.end()) return it->second;
    return {};
}
