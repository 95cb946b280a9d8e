/*
 * Turns a JSON text into a filled catalogue, field by field, over the defaults the struct already
 * holds. Load reads and parses the file, swaps in an empty object when either step fails, and then
 * runs the same field reads on whichever document it has. The placement and card helpers judge
 * each entry by itself, so a bad entry does not stop the ones after it. RewardFor later searches
 * the placements that were stored here.
 */
#include "platform/services/AdCatalog.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/AssetFolder.hpp"
#include "platform/core/JsonFieldReader.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"

namespace {
using Json = JsonFieldReader::Json;

void ReadPlacements(JsonFieldReader& fields, AdCatalog& c, const std::string& path)
{
    const Json* placements = fields.Object("placements");
    if (!placements) return;
    for (const auto& [name, p] : placements->items()) {
        JsonFieldReader placement(p, path, "placements." + name + ".");
        if (!p.is_object()) {
            fields.Reject(("placements." + name).c_str(), "expected an object with 'reward' and 'amount'");
            continue;
        }
        AdCatalog::Reward reward;
        placement.Read("reward", reward.name);
        placement.Read("amount", reward.amount, 0, AdCatalog::kMaxRewardAmount);
        // The file's "default" is stored under the empty name, the key RewardFor falls back to. If
        // the file has both spellings, the one read later replaces the other.
        c.placements[name == "default" ? "" : name] = reward;
    }
}

void ReadStrings(JsonFieldReader& fields, const char* name, std::vector<std::string>& out)
{
    const Json* list = fields.Array(name);
    if (!list) return;
    // The whole list is checked before the first copy, so a mixed list leaves out untouched
    // instead of half filled.
    for (const Json& item : *list)
        if (!item.is_string()) return fields.Reject(name, "expected a list of strings");
    for (const Json& item : *list) out.push_back(item.get<std::string>());
}

void ReadCards(JsonFieldReader& fields, AdCatalog& c, const std::string& path)
{
    const Json* cards = fields.Array("cards");
    if (!cards) return;
    for (size_t i = 0; i < cards->size(); ++i) {
        const std::string where = "cards[" + std::to_string(i) + "]";
        JsonFieldReader card((*cards)[i], path, where + ".");
        AdCatalog::Card out;
        // The object test comes first, so no title is looked for in an entry that is not an
        // object.
        if (!(*cards)[i].is_object() || !card.Read("title", out.title)) {
            fields.Reject(where.c_str(), "needs a text 'title'; the card is left out");
            continue;
        }
        std::string colour;
        if (card.Read("colour", colour)) {
            // A bad colour does not cost the card: it stays in the list with the default accent.
            if (AdCatalog::IsColour(colour)) out.colour = colour;
            else card.Reject("colour", "expected \"#RRGGBB\"");
        }
        ReadStrings(card, "lines", out.lines);
        ReadStrings(card, "picture", out.picture);
        c.cards.push_back(out);
    }
}
} // namespace

bool AdCatalog::IsColour(const std::string& text)
{
    // The size test comes first, so text[0] exists when it is read. The cast is needed because
    // isxdigit is undefined for negative char values.
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string AdCatalog::DefaultPath() { return AssetFolder::Path() + "/" + kFileName; }

AdCatalog AdCatalog::Load(const std::string& path)
{
    AdCatalog c;
    std::string error;
    std::optional<Json> doc;
    if (auto text = AtomicFile::Read(path, error)) doc = JsonFieldReader::ParseObject(*text, error);
    if (!doc) {
        Log::Warning("Ad catalogue " + path + " is unusable (" + error + "); using the built-in one");
        // With an empty object the reads below find no fields, so the defaults stay.
        doc = Json::object();
    }
    JsonFieldReader fields(*doc, path);
    fields.Read("loadSeconds", c.loadSeconds, 0, kMaxSeconds);
    fields.Read("failChance", c.failChance, 0, 1);
    fields.Read("retrySeconds", c.retrySeconds, 0, kMaxSeconds);
    fields.Read("interstitialClosableAfter", c.interstitialClosableAfter, 0, kMaxSeconds);
    fields.Read("interstitialAutoCloseAfter", c.interstitialAutoCloseAfter, 0, kMaxSeconds);
    fields.Read("rewardedSeconds", c.rewardedSeconds, 0, kMaxSeconds);
    fields.Read("bannerHeight", c.bannerHeight, 0, kMaxBannerHeight);
    ReadPlacements(fields, c, path);
    ReadCards(fields, c, path);
    // HouseAdNetwork takes card indexes modulo the number of cards, so the list must not be empty.
    if (c.cards.empty()) c.cards.push_back({"SNAREWOOD", {"Nothing is what it seems."}, "#3c5fe0", {}});
    return c;
}

AdCatalog::Reward AdCatalog::RewardFor(const std::string& placement) const
{
    // An exact match wins, then the entry for "", then a reward with no name and an amount of 0.
    if (auto it = placements.find(placement); it != placements.end()) return it->second;
    if (auto it = placements.find(""); it != placements.end()) return it->second;
    return {};
}
