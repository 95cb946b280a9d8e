/*
 * Converts a map object into the JSON record of its kind. A table gives each kind its anchor, the
 * point of the object's rectangle that counts as its position, and the extra elements its record
 * carries. Record looks the kind up, writes the anchor in pixels and appends the elements one by
 * one, taking values from the object's properties or the table's fallbacks. Trigger zones have a
 * layout of their own and branch off to TriggerZoneRecord before the table is used.
 */
#include "LevelKinds.hpp"

#include "platform/core/JsonFieldReader.hpp"

#include <cmath>
#include <map>

namespace {
using Json = LevelKinds::Json;
using Anchor = LevelKinds::Anchor;

// Rounds to a thousandth of a pixel, so float noise stays out of the record: 12.34567 pixels
// become 12.346.
double Pixels(float units) { return std::round(units * LevelKinds::kRecordPixelsPerUnit * 1000) / 1000; }

// Each row is an anchor and a list of elements: the property's name, its fallback, whether it
// counts tiles, and the codes that replace its number. The elements are written in the order
// listed, so moving one changes the record's layout.
const std::map<std::string, LevelKinds::Kind>& Table()
{
    // Built on the first call and constant from then on, so the references Of hands out stay
    // valid.
    static const std::map<std::string, LevelKinds::Kind> table = {
        {"Player", {Anchor::Feet, {}}},
        {"Checkpoint", {Anchor::Feet, {}}},
        {"FlagPole", {Anchor::Feet, {}}},
        {"Block", {Anchor::Corner, {}}},
        {"SpikedBlock", {Anchor::Corner, {}}},
        {"Brick",
         {Anchor::Corner,
          {{"triggerID", ""}, {"onBreakTriggerID", ""}, {"brickType", 0}, {"fallDT", 0}, {"breaksOnTouch", false}}}},
        {"RoundGoomba", {Anchor::Feet, {{"activateTrigger", ""}}}},
        // Walkers of other looks and habits read the walker's record.
        {"SleepyWalker", {Anchor::Feet, {{"activateTrigger", ""}}}},
        {"GiantAcorn", {Anchor::Feet, {{"activateTrigger", ""}}}},
        {"BridgePiece", {Anchor::Centre, {{"invisiblock", false}, {"shakeAndFall", false}}}},
        {"Spikes", {Anchor::Centre, {{"unused", 0}, {"angle", 0}}}},
        {"FallingSpikes", {Anchor::Centre, {{"unused", 0}, {"angle", 0}}}},
        // The editor's 0 start, 1 end, 2 blue, 3 yellow are PortalType's 2, 3, 0, 1.
        {"Portal", {Anchor::Feet, {{"portalType", 0, false, {2, 3, 0, 1}}}}},
        {"MovingPlatform", {Anchor::Centre, {{"riseTiles", 0, true}}}},
        {"Box", {Anchor::Corner, {{"boxType", 1}, {"payload", 0}, {"trigger1", ""}, {"trigger2", ""}}}},
        {"ShellGoomba", {Anchor::Feet, {}}},
        {"Grabby", {Anchor::Feet, {}}},
        {"KillerCloud", {Anchor::Centre, {}}},
        {"Decoration", {Anchor::Feet, {{"frame", 1}}}},
        {"FloatingCoin", {Anchor::Centre, {}}},
        {"WhiteNoteBlock", {Anchor::Centre, {}}},
        {"OnOffBlock", {Anchor::Centre, {}}},
        {"Bomb", {Anchor::Feet, {}}},
        {"CollectibleArrow", {Anchor::Feet, {}}},
        // Drawn centred on their tile like a block, though they read no record.
        {"DialogBlock", {Anchor::Centre, {}}},
        {"GroundTile", {Anchor::Centre, {}}},
        // A standing pipe: its foot's left corner, then how tall it is.
        {"LevelPipe",
         {Anchor::Corner, {{"heightTiles", 2, true}, {"hollow", false}, {"flipY", false}, {"canGoDown", true}}}},
    };
    return table;
}
} // namespace

// A kind missing from the table gets a default Kind instead of an error, so the result can be used
// without a check.
const LevelKinds::Kind& LevelKinds::Of(const std::string& kind)
{
    static const Kind plain;
    auto it = Table().find(kind);
    return it == Table().end() ? plain : it->second;
}

// For left 3, bottom 2, width 2 and height 1, Corner gives (3, 2), Feet (4, 2) and Centre (4,
// 2.5).
void LevelKinds::AnchorPoint(const TiledMap::Object& object, float& x, float& y)
{
    switch (Of(object.kind).anchor) {
    case Anchor::Corner: x = object.left, y = object.bottom; break;
    case Anchor::Feet: x = object.left + object.width / 2, y = object.bottom; break;
    case Anchor::Centre: x = object.left + object.width / 2, y = object.bottom + object.height / 2; break;
    }
}

// The result is [kind, id, ["position", x, y], [property, value], ...]. When it returns false the
// record may be half filled, so use it only on success.
bool LevelKinds::Record(const TiledMap::Object& object, Json& record, std::string& error)
{
    if (object.kind == kTriggerZone) return TriggerZoneRecord(object, record, error);
    float x = 0, y = 0;
    AnchorPoint(object, x, y);
    record = Json::array({object.kind, object.tiledId, Json::array({"position", Pixels(x), Pixels(y)})});
    for (const Element& e : Of(object.kind).elements) {
        const Json* value = object.Property(e.property);
        // A property the map leaves out is still written, with its fallback, so each record of a
        // kind has the same number of elements. The fallback passes through the same conversions
        // below as a value from the map.
        Json v = value ? *value : e.fallback;
        if (e.tiles) {
            // Checked before the conversion, so the limit and the message are in tiles, the unit
            // the map's maker typed. A negative count is allowed down to the same limit.
            const auto tiles = JsonFieldReader::Number(v, -TiledMap::kMaxTiles, TiledMap::kMaxTiles);
            if (!tiles) {
                error = object.Label() + " property '" + e.property + "': a number of tiles from " +
                        std::to_string(-TiledMap::kMaxTiles) + " to " + std::to_string(TiledMap::kMaxTiles);
                return false;
            }
            v = Pixels(static_cast<float>(*tiles) * TiledMap::kUnitsPerTile);
        }
        if (!e.codes.empty()) {
            // The number is an index into the codes. Portal has {2, 3, 0, 1}, so 0 to 3 are
            // accepted, 0 is written as 2 and 3 as 1; a 4 is refused before it can index past the
            // end.
            const auto code = JsonFieldReader::WholeNumber(v, 0, static_cast<long long>(e.codes.size()) - 1);
            if (!code) {
                error = object.Label() + " property '" + e.property + "': a number from 0 to " +
                        std::to_string(e.codes.size() - 1);
                return false;
            }
            v = e.codes[static_cast<size_t>(*code)];
        }
        record.push_back(Json::array({e.property, v}));
    }
    return true;
}

// A trigger zone is a rectangle: its corner and size, "idString", the
// arguments ("arg.NAME" properties, in the editor's order), "script" and
// "collisionType".
bool LevelKinds::TriggerZoneRecord(const TiledMap::Object& object, Json& record, std::string& error)
{
    // Turns away tile objects and anything without an area, such as a point, whose width and
    // height are 0.
    if (object.isTile || object.width <= 0 || object.height <= 0) {
        error = object.Label() + ": a trigger zone is a rectangle with a size";
        return false;
    }
    const Json* script = object.Property("script");
    // The type is tested before the text is read, because get<std::string>() throws on a value
    // that is not a string.
    if (!script || !script->is_string() || script->get<std::string>().empty()) {
        error = object.Label() + " property 'script': the name of the script the zone runs";
        return false;
    }
    Json arguments = Json::object();
    for (const Json& p : object.properties) {
        const std::string name = p.value("name", "");
        // "arg.speed" is stored as "speed": the prefix is 4 characters long. If a name comes
        // twice, the later value wins.
        if (name.rfind("arg.", 0) == 0 && p.contains("value")) arguments[name.substr(4)] = p["value"];
    }
    const Json* id = object.Property("idString");
    const Json* kind = object.Property("collisionType");
    // The arguments go in as a bare object, not a name and value pair, and hold their place even
    // when empty. Without an "idString" property the object's own name serves, and without
    // "collisionType" the number 7.
    record = Json::array({object.kind, object.tiledId,
                          Json::array({"corner", Pixels(object.left), Pixels(object.bottom)}),
                          Json::array({"size", Pixels(object.width), Pixels(object.height)}),
                          Json::array({"idString", id ? *id : Json(object.name)}), arguments,
                          Json::array({"script", *script}), Json::array({"collisionType", kind ? *kind : Json(7)})});
    return true;
}
