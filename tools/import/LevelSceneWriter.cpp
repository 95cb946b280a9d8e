/*
 * Builds the text of one scene from a Tiled map in a single pass that stops at the first error.
 * Ids are gathered and checked first, then the world style is loaded, then the camera's backdrop
 * strips, the standing objects, the ground pieces and the map's objects are turned into JSON in
 * that order. Each map object is instantiated twice from its template, and only the differences
 * between the filled copy and the untouched one are written, with the map's overrides laid on top.
 * Id set, style, camera children and kept objects are shared state that later steps read, so the
 * order in Write matters.
 */
#include "LevelSceneWriter.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "CatalogueFields.hpp"
#include "LevelKinds.hpp"
#include "import/IDeserializable.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldJsonWriter.hpp"
#include "platform/core/JsonFieldReader.hpp"
#include "platform/core/SceneObject.hpp"
#include "camera/ParalaxController.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/ICanArmTriggers.hpp"
#include "triggers/TriggerController.hpp"

namespace {
using Json = LevelSceneWriter::Json;

// Written numbers and the transforms compared in Diff share this rounding, so a difference too
// small to show in the file does not count as a change.
double R(double v) { return FieldJsonWriter::Round(v); }

constexpr float kStripMargin = 1.2f; // units of backdrop strip beyond what the camera can ever show

Json ColourJson(const Colour& c)
{
    // The colour goes through the same writer as component fields, under a throwaway key, so it
    // takes the form a scene field has. The copy is there because the caller's colour is const.
    FieldJsonWriter w;
    Colour copy = c;
    w.Visit("c", copy);
    return w.out["c"];
}

// The world's tint on a ground sprite; white (no tint) is left out.
void Tint(Json& renderer, const Colour& tint)
{
    if (tint.r != 1 || tint.g != 1 || tint.b != 1 || tint.a != 1) renderer["colour"] = ColourJson(tint);
}

// Accepts 1 to 64 letters, digits or underscores. Keeping '/' and '@' out matters: references are
// written as "@id", and ApplyOverrides cuts them at the first '/'.
bool ValidId(const std::string& id)
{
    if (id.empty() || id.size() > 64) return false;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Recurses through objects and arrays to put a space after each comma and colon while staying on
// one line, which neither the compact nor the indented form of dump() gives.
void WriteValue(std::ostringstream& out, const Json& v)
{
    if (v.is_object()) {
        out << '{';
        bool first = true;
        for (const auto& [key, item] : v.items()) {
            // Wrapping the key in a Json value lets dump() add the quotes and escape the
            // characters that need it.
            out << (first ? "" : ", ") << Json(key).dump() << ": ";
            WriteValue(out, item);
            first = false;
        }
        out << '}';
    } else if (v.is_array()) {
        out << '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out << ", ";
            WriteValue(out, v[i]);
        }
        out << ']';
    } else {
        out << v.dump();
    }
}

// A snapshot of one component as it would stand in a scene file. Diff takes one from each copy and
// compares them key by key; the enabled flag is put in by hand so that switching a component off
// or on is noticed too.
Json ComponentFields(Component& c)
{
    FieldJsonWriter w;
    w.out["enabled"] = c.enabled();
    c.Fields(w);
    return w.out;
}
} // namespace

std::string LevelSceneWriter::Format(const Json& value)
{
    std::ostringstream out;
    WriteValue(out, value);
    return out.str();
}

int LevelSceneWriter::LevelIndex(const std::string& sceneName)
{
    const std::string prefix = "Level";
    // Allows one or two characters after the prefix, so "Level" and "Level100" are both refused.
    // Searching backwards from position 0 tests only the start of the name.
    if (sceneName.size() <= prefix.size() || sceneName.size() > prefix.size() + 2 || sceneName.rfind(prefix, 0) != 0)
        return -1;
    for (size_t i = prefix.size(); i < sceneName.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(sceneName[i]))) return -1;
    // At most two digits get here, so stoi cannot throw or overflow. "Level3" gives 2 and
    // "Level12" gives 11; "Level0" gives -1, the same answer as a scene that is no level.
    return std::stoi(sceneName.substr(prefix.size())) - 1;
}

std::string LevelSceneWriter::IdOf(const TiledMap::Object& object)
{
    // The designer's name wins; otherwise the id is the kind with a small first letter plus
    // Tiled's number, so an unnamed FloatingCoin numbered 12 becomes "floatingCoin12". Hud and
    // Write both ask here, which keeps the button's target equal to the id the object is written
    // under.
    if (!object.name.empty()) return object.name;
    std::string id = object.kind;
    if (!id.empty()) id[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(id[0])));
    return id + std::to_string(object.tiledId);
}

Json LevelSceneWriter::Preamble(const TiledMap& map) const
{
    // The map's own music property overrides the world's.
    const std::string music = map.MapProperty("music", style_.music);
    // A level started on its own (--scene Level3) knows which it is, so its end
    // portal leads to the one after it; from the menu the game state already set it.
    Json state = {{"type", "GameState"}};
    if (const int index = LevelIndex(map.sceneName); index >= 0) state["currentLevel"] = index;
    // The ids used in this list are the ones Write reserves in ids_ before it looks at the map. An
    // object added here needs its id added there too, or a map object could take the same one.
    return Json::array({
        {{"id", "gameState"}, {"name", "GameState"}, {"components", Json::array({state})}},
        {{"id", "sfxPool"}, {"name", "SFXPlayerPool"}, {"components", {{{"type", "SFXPlayerPool"}}}}},
        {{"id", "music"},
         {"name", "Music"},
         {"components",
          {{{"type", "AudioSource"}, {"clip", music}, {"loop", true}, {"playOnCreate", true}}, {{"type", "BGMController"}}}}},
        {{"id", "debris"}, {"template", "LevelDebris"}},
        {{"id", "cameraMin"}, {"name", "CameraMin"}, {"position", {0, 0}}},
        {{"id", "cameraMax"}, {"name", "CameraMax"}, {"position", {R(map.widthUnits()), 0}}},
        Camera(map),
        Hud(map),
    });
}

// The HUD; in a level with a bow the player shoots, its touch shoot button
// looses that bow's arrows (the button shows itself once the player has one).
Json LevelSceneWriter::Hud(const TiledMap& map)
{
    Json hud = {{"id", "hud"}, {"template", "HUD"}};
    for (const TiledMap::Object& object : map.objects) {
        if (object.kind != "ArrowShooter" && object.kind != "Longbow") continue;
        const Json button = {{"type", "UIButton"}, {"target", "@" + IdOf(object)}, {"message", "DoShootArrow"}};
        hud["children"] = Json::array({{{"id", "shootArrow"}, {"components", Json::array({button})}}});
        // One button has one target, so the first bow in the map's order gets it.
        break;
    }
    return hud;
}

// The Camera component: the world's sky as the clear colour and, in a dark
// world, its darkness (a lit world's scene files do not name it).
Json LevelSceneWriter::CameraComponent() const
{
    // Both the background and the darkness are colours; white darkness is the value that counts as
    // lit and is left out.
    Json camera = {{"type", "Camera"}, {"background", ColourJson(style_.sky)}};
    if (style_.darkness != Colour::White()) camera["darkness"] = ColourJson(style_.darkness);
    return camera;
}

// The world's camera: its sky as the clear colour, the backdrop strips and
// ambient touches as children, so they travel with the view.
Json LevelSceneWriter::Camera(const TiledMap& map) const
{
    // Without the property the limit is the standing marker that Preamble puts at the map's right
    // end. CameraLimitKnown has checked a named one before this runs.
    const std::string limit = map.MapProperty(kCameraMaxProperty, "cameraMax");
    // The castle camera follows the player without limits, so it is given no markers; other
    // cameras get both a left and a right one.
    Json follow = style_.camera == "CastleCamera"
                      ? Json{{"type", "FollowTargetCastle"}, {"target", "@player"}}
                      : Json{{"type", "FollowTarget"}, {"target", "@player"}, {"cameraMin", "@cameraMin"}, {"cameraMax", "@" + limit}};
    Json camera = {{"id", "camera"},
                   {"template", style_.camera},
                   {"components", {follow, CameraComponent()}}};
    if (!cameraChildren_.empty()) camera["children"] = cameraChildren_;
    return camera;
}

// A strip lags behind the camera by 1 / factor of its travel, either way from
// wherever the level starts (a checkpoint restart starts it half-way), so it
// is made wide enough to cover the screen over the whole level. Its height
// above the camera is the template's own.
Json LevelSceneWriter::BackdropLayer(const std::string& templateName, int index, const TiledMap& map, std::string& error)
{
    // The template is instantiated only to read its lag factor and tile height, and is destroyed
    // again before returning. The scene gets a reference to the template plus the computed size,
    // not this object.
    SceneObject* layer = engine_.Instantiate(templateName, {});
    if (!layer) {
        error = "world '" + style_.world + "' field 'backdrop': no template '" + templateName + "' in assets/templates";
        // Becomes a null Json, which Write takes as the sign of failure.
        return nullptr;
    }
    auto* strip = layer->GetComponent<SpriteRenderer>();
    auto* lag = layer->GetComponent<QV::ParalaxController>();
    // A factor below 1 would let the strip lag by more than the level's width, and 0 would divide
    // by zero below. The null checks come first because the later tests read through those
    // pointers.
    if (!strip || !lag || lag->paralaxFactor < 1 || strip->tiledSize.y <= 0) {
        error = "world '" + style_.world + "' backdrop template '" + templateName +
                "': needs a tiled SpriteRenderer and a ParalaxController with paralaxFactor of 1 or more";
        engine_.Destroy(*layer);
        return nullptr;
    }
    // The leading colons are needed: inside this class plain Camera names the member function. The
    // half width is that of a default-made camera.
    const float halfView = ::Camera().halfWidth();
    // The doubling covers lag in both directions. With a half view of 8, a level 100 units wide
    // and a factor of 4, the strip is 2 * (8 + 25 + 1.2) = 68.4 units wide.
    const float width = 2 * (halfView + map.widthUnits() / lag->paralaxFactor + kStripMargin);
    // Read before the destroy on the next line, after which strip and lag must not be used.
    const float height = strip->tiledSize.y;
    engine_.Destroy(*layer);
    return {{"id", "backdrop" + std::to_string(index)},
            {"template", templateName},
            {"components",
             {{{"type", "SpriteRenderer"}, {"tiledSize", {R(width), R(height)}}},
              {{"type", "ParalaxController"}, {"cameraT", "@camera"}}}}};
}

// A map may start its view short of its right end (a chamber whose far side
// is hidden until a SetCameraMax zone opens it): the property names the marker.
bool LevelSceneWriter::CameraLimitKnown(const TiledMap& map, std::string& error) const
{
    // The default here is empty, unlike in Camera(), so that a map without the property passes at
    // once, whatever its world's camera. Needs style_ loaded and ids_ filled, which is why Write
    // calls it after both.
    const std::string limit = map.MapProperty(kCameraMaxProperty, "");
    if (limit.empty()) return true;
    const std::string field = std::string("map property '") + kCameraMaxProperty + "': ";
    if (style_.camera != "FollowCamera") {
        error = field + "the world '" + style_.world + "' has a camera without a right limit";
        return false;
    }
    if (!ids_.count(limit)) {
        error = field + "no object named '" + limit + "' in the map";
        return false;
    }
    return true;
}

// Each row's runs of one tile kind, stacked into one piece where the runs of
// consecutive rows match; grass on every tile with open air above.
Json LevelSceneWriter::Ground(const TiledMap& map) const
{
    // A rectangle of tiles with half-open ranges: x1 and y1 are the first column and row outside
    // it. Rows count upwards, so row y1 is the one directly above the piece.
    struct Run {
        int x0, x1, y0, y1;
        std::string kind;
    };
    std::vector<Run> pieces;
    const int h = map.heightTiles, w = map.widthTiles;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            const std::string& kind = map.ground[y][x];
            if (kind.empty()) {
                ++x;
                continue;
            }
            int end = x;
            while (end < w && map.ground[y][end] == kind) ++end;
            bool merged = false;
            // A run joins a piece only if that piece ends exactly at this row and has the same
            // columns and kind. Rows 0 and 1 filled over columns 0 to 9 make one piece {0, 10, 0,
            // 2}; a row 2 filled over columns 0 to 4 starts a new one, {0, 5, 2, 3}. Pieces ending
            // at the same row do not overlap, so at most one can match.
            for (Run& p : pieces)
                if (p.y1 == y && p.x0 == x && p.x1 == end && p.kind == kind) p.y1 = y + 1, merged = true;
            if (!merged) pieces.push_back({x, end, y, y + 1, kind});
            x = end;
        }
    const float t = TiledMap::kUnitsPerTile;
    Json out = Json::array();
    int n = 0;
    for (const Run& p : pieces) {
        const float width = static_cast<float>(p.x1 - p.x0) * t, height = static_cast<float>(p.y1 - p.y0) * t;
        const float x0 = static_cast<float>(p.x0) * t, y0 = static_cast<float>(p.y0) * t;
        const bool hard = p.kind == "hard";
        // Position is the centre of the piece, since x0 and y0 are its lower left corner and half
        // the size is added. Collider and sprite get the same size, so what is seen is what is
        // stood on.
        Json piece = {{"id", "ground" + std::to_string(n++)},
                      {"name", hard ? "HardBlocks" : "Ground"},
                      {"tag", "Ground"},
                      {"layer", "Ground"},
                      {"position", {R(x0 + width / 2), R(y0 + height / 2)}},
                      {"components",
                       {{{"type", "BoxCollider"}, {"size", {R(width), R(height)}}},
                        {{"type", "SpriteRenderer"},
                         {"sprite", hard ? style_.hardBlock : style_.groundFill},
                         {"sortingLayer", "Ground"},
                         {"tiledSize", {R(width), R(height)}}}}}};
        // Index 1 is the SpriteRenderer in the list just above; changing the order of the
        // components there means changing this index.
        Tint(piece["components"][1], style_.groundTint);
        // The top row of the map counts as open. Testing that first also keeps the loop below from
        // reading a row beyond the map, as it does not run once openAbove is true.
        bool openAbove = p.y1 >= h;
        for (int x = p.x0; x < p.x1 && !openAbove; ++x) openAbove = map.ground[p.y1][x].empty();
        if (!hard && openAbove) {
            // The top row has open air above it where the next row is empty.
            Json grass = Json::array();
            // Walks the columns of the piece and makes one grass strip for each stretch with
            // nothing above. Any filled tile above, hard or not, ends a stretch.
            for (int x = p.x0; x < p.x1;) {
                if (p.y1 < h && !map.ground[p.y1][x].empty()) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < p.x1 && (p.y1 >= h || map.ground[p.y1][end].empty())) ++end;
                const float gw = static_cast<float>(end - x) * t;
                // Child positions are relative to the centre of the piece. For the piece {0, 10,
                // 0, 2} with columns 0 to 4 covered, the strip spans columns 5 to 9: its centre
                // lies 7.5 - 5 = 2.5 tiles right of the piece's centre and 1 - 0.5 = 0.5 tiles
                // above it, in the top row.
                grass.push_back({{"name", "GroundTop"},
                                 {"position", {R(static_cast<float>(x) * t + gw / 2 - (x0 + width / 2)), R(height / 2 - t / 2)}},
                                 {"components",
                                  {{{"type", "SpriteRenderer"},
                                    {"sprite", style_.groundTop},
                                    {"sortingLayer", "Ground"},
                                    {"sortingOrder", 1},
                                    {"tiledSize", {R(gw), R(t)}}}}}});
                Tint(grass.back()["components"][0], style_.groundTint);
                x = end;
            }
            piece["children"] = grass;
        }
        out.push_back(piece);
    }
    return out;
}

// Compares two instances of one template, pairing components and children by index, so neither may
// have had any added, removed or reordered before this point. An unchanged child yields an empty
// object, which the caller drops.
Json LevelSceneWriter::Diff(SceneObject& plain, SceneObject& made, bool root)
{
    Json out = Json::object();
    Transform& a = plain.transform();
    Transform& b = made.transform();
    const Vector3 pa = a.localPosition(), pb = b.localPosition();
    // The root's position is written even when it equals the template's, so each placed object
    // states where it stands.
    if (root || R(pa.x) != R(pb.x) || R(pa.y) != R(pb.y)) out["position"] = {R(pb.x), R(pb.y)};
    if (R(a.localRotation()) != R(b.localRotation())) out["rotation"] = R(b.localRotation());
    const Vector3 sa = a.localScale(), sb = b.localScale();
    if (R(sa.x) != R(sb.x) || R(sa.y) != R(sb.y)) out["scale"] = {R(sb.x), R(sb.y)};
    Json components = Json::array();
    for (size_t i = 0; i < made.components().size() && i < plain.components().size(); ++i) {
        const Json before = ComponentFields(*plain.components()[i]);
        const Json after = ComponentFields(*made.components()[i]);
        Json changed = {{"type", made.components()[i]->TypeName()}};
        for (const auto& [key, value] : after.items())
            if (!before.contains(key) || before[key] != value) changed[key] = value;
        // The type is already in there, so a size above 1 means that at least one field differs.
        if (changed.size() > 1) components.push_back(changed);
    }
    if (!components.empty()) out["components"] = components;
    Json children = Json::array();
    const auto& ca = a.children();
    const auto& cb = b.children();
    for (size_t i = 0; i < ca.size() && i < cb.size(); ++i) {
        Json child = Diff(ca[i]->gameObject(), cb[i]->gameObject(), false);
        if (child.empty()) continue;
        // Only the part after the last '/' names the child within its parent. With no '/' rfind
        // gives npos, and adding 1 wraps it to 0, which keeps the whole id.
        const std::string& full = cb[i]->gameObject().id;
        Json named = {{"id", full.substr(full.rfind('/') + 1)}};
        // Merging into the object that already holds the id keeps the id first in the written
        // text.
        named.update(child);
        children.push_back(named);
    }
    if (!children.empty()) out["children"] = children;
    return out;
}

// Makes one map object. A template whose root has components that read editor records gets a
// record; any other is simply placed. The differences become the output, and the map's overrides
// are applied to that JSON rather than to the live object.
bool LevelSceneWriter::Imported(const TiledMap::Object& object, const std::string& id, Json& out, std::string& error)
{
    const std::string templateName =
        object.kind == LevelKinds::kTriggerZone ? LevelKinds::kTriggerZoneTemplate : object.kind;
    // This copy stays untouched: it is the baseline for Diff and later the model for the order of
    // components.
    SceneObject* plain = engine_.Instantiate(templateName, {});
    SceneObject* made = plain ? engine_.Instantiate(templateName, {}) : nullptr;
    if (!made) {
        error = object.Label() + ": no template '" + templateName + "' in assets/templates";
        return false;
    }
    std::vector<QV::IDeserializable*> readers;
    for (auto& c : made->components())
        if (auto* r = dynamic_cast<QV::IDeserializable*>(c.get())) readers.push_back(r);
    if (readers.empty()) {
        float x = 0, y = 0;
        // The anchor point holds for tile objects; a rectangle replaces it below with its own
        // centre. A rectangle with its left at 4 and a width of 6 is placed at x = 7.
        LevelKinds::AnchorPoint(object, x, y);
        if (!object.isTile) {
            // A rectangle is a zone: its box is the rectangle.
            x = object.left + object.width / 2, y = object.bottom + object.height / 2;
            if (auto* box = made->GetComponent<BoxCollider>()) box->size = {object.width, object.height};
        }
        made->transform().SetPosition({x, y, 0});
    } else {
        Json record;
        if (!LevelKinds::Record(object, record, error)) return false;
        // All readers on the object get the same record, and the first one that refuses it stops
        // the import with its reason.
        for (QV::IDeserializable* r : readers) {
            std::string why;
            if (!r->Deserialize(record, why)) {
                error = object.Label() + ": " + why;
                return false;
            }
        }
    }
    out = {{"id", id}, {"template", templateName}};
    out.update(Diff(*plain, *made, true));
    // Comes after Diff so that a field set by the map replaces the value the record produced, and
    // before the ordering because it can append components and fields at the end.
    const bool ok = ApplyOverrides(object, out, error);
    if (ok) OrderComponents(out, *plain);
    engine_.Destroy(*plain);
    // Takes over the made object and may destroy it, so made must not be touched after this call.
    KeepForArming(*made, id);
    return ok;
}

void LevelSceneWriter::KeepForArming(SceneObject& made, const std::string& id)
{
    // An object is kept once even if several of its components qualify, because of the return.
    // Anything else is no longer needed, as its JSON has been written already.
    for (auto& c : made.components())
        if (dynamic_cast<QV::ICanArmTriggers*>(c.get()) || dynamic_cast<QV::TriggerController*>(c.get())) {
            kept_.emplace_back(&made, id);
            return;
        }
    engine_.Destroy(made);
}

// The stored scene carries each zone's entities, so the game never has to
// arm zones while a level loads.
void LevelSceneWriter::ArmZones(Json& objects)
{
    // Arming is finished for all kept objects before any list is read: a zone may be armed by an
    // object that comes later in the map, or by more than one.
    for (auto& kept : kept_)
        for (auto& c : kept.first->components())
            if (auto* armer = dynamic_cast<QV::ICanArmTriggers*>(c.get())) armer->ArmTriggers();
    for (auto& kept : kept_) {
        auto* zone = kept.first->GetComponent<QV::TriggerController>();
        if (!zone || zone->entities->empty()) continue;
        const std::string& id = kept.second;
        // The kept id is the one the object was written under, so it leads back to its entry in
        // the scene.
        auto entry = std::find_if(objects.begin(), objects.end(), [&id](const Json& o) { return o.value("id", "") == id; });
        if (entry != objects.end()) AppendArmed((*entry)["components"], *zone->entities);
    }
    // Must come last, since AppendArmed finds an armed object's id by looking up its pointer in
    // kept_.
    ReleaseKept();
}

// Adds the armed objects, by scene id, to the zone's list in its written components.
void LevelSceneWriter::AppendArmed(Json& components, const QV::EntityList& armed) const
{
    auto tc = std::find_if(components.begin(), components.end(),
                           [](const Json& c) { return c.value("type", "") == "TriggerController"; });
    if (tc == components.end()) tc = components.insert(components.end(), Json{{"type", "TriggerController"}});
    // Entities the map already listed through an override stay in front; armed ones are added
    // behind them.
    Json& list = (*tc)["entities"];
    if (!list.is_array()) list = Json::array();
    for (const Ref<SceneObject>& entity : armed) {
        auto k = std::find_if(kept_.begin(), kept_.end(), [&entity](const auto& e) { return e.first == entity.get(); });
        // An object that was not kept has no scene id on record here, so no reference to it can be
        // written.
        if (k == kept_.end()) continue;
        const Json ref = "@" + k->second;
        // Skips a reference already in the list, whether from an override or from a second arming.
        if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
    }
    // A newly added entities key stands last in the component, so the fields are put back in
    // catalogue order.
    OrderFields(*tc);
}

void LevelSceneWriter::ReleaseKept()
{
    // Kept objects belong to this writer until they are destroyed here. Clearing the list
    // afterwards leaves no dangling pointers and makes a second call harmless.
    for (auto& kept : kept_) engine_.Destroy(*kept.first);
    kept_.clear();
}

// A component's fields in the order its Fields() lists them.
void LevelSceneWriter::OrderFields(Json& component)
{
    // A type the catalogue does not know is left in the order it has.
    const auto fields = CatalogueFields::Of(component.value("type", ""));
    if (!fields) return;
    Json ordered = {{"type", component["type"]}};
    for (const CatalogueFields::Field& f : *fields)
        if (component.contains(f.name)) ordered[f.name] = component[f.name];
    // Fields the catalogue does not list are kept, behind the listed ones, so that ordering never
    // loses a value.
    for (const auto& [key, value] : component.items())
        if (!ordered.contains(key)) ordered[key] = value;
    component = std::move(ordered);
}

// Components in the template's order, whatever order the map's properties
// come in (Tiled sorts them when it saves), so a save changes no scene file.
void LevelSceneWriter::OrderComponents(Json& out, const SceneObject& model)
{
    if (out.contains("components")) {
        // Sort key of a component. With three components in the template, theirs rank 0 to 2, and
        // those added by the map all rank 3 and are then sorted by type name.
        auto rank = [&model](const Json& c) {
            const std::string type = c.value("type", "");
            const auto& list = model.components();
            for (size_t i = 0; i < list.size(); ++i)
                if (type == list[i]->TypeName()) return std::make_pair(i, std::string());
            return std::make_pair(list.size(), type); // added by the map: after the template's, by name
        };
        // Two components of one type get the same rank, that of the first match, so the sort has
        // to be stable to keep their order.
        std::stable_sort(out["components"].begin(), out["components"].end(),
                         [&rank](const Json& a, const Json& b) { return rank(a) < rank(b); });
        for (Json& c : out["components"]) OrderFields(c);
    }
    if (!out.contains("children")) return;
    // Children are matched to the template's by the last part of the id, the same short form Diff
    // writes, and ordered in turn against that child.
    for (Json& child : out["children"]) {
        const std::string id = child.value("id", "");
        for (const Transform* t : model.transform().children()) {
            const std::string& full = t->gameObject().id;
            if (full.substr(full.rfind('/') + 1) == id) OrderComponents(child, t->gameObject());
        }
    }
}

// Properties named "Component.field" set that field as a scene file would:
// a JSON text for lists, maps and numbers in text, "@name" for another map object.
bool LevelSceneWriter::ApplyOverrides(const TiledMap::Object& object, Json& out, std::string& error) const
{
    // Checks and applies the properties one by one, so a later one wins over an earlier one for
    // the same field.
    for (const Json& p : object.properties) {
        const std::string name = p.value("name", "");
        const size_t dot = name.find('.');
        // Names without a dot, or starting with "arg.", do not address a component field and are
        // passed over here without an error.
        if (dot == std::string::npos || name.rfind("arg.", 0) == 0 || !p.contains("value")) continue;
        // "child/Component.field" reaches a child of the template by its id.
        const size_t slash = name.rfind('/', dot);
        // For "lid/BoxCollider.size" the child is "lid", the type "BoxCollider" and the field
        // "size". The split is at the first dot, and only a slash before that dot counts.
        const std::string child = slash == std::string::npos ? "" : name.substr(0, slash);
        const size_t typeStart = slash == std::string::npos ? 0 : slash + 1;
        const std::string type = name.substr(typeStart, dot - typeStart), field = name.substr(dot + 1);
        Json value = p["value"];
        if (value.is_string()) {
            const std::string s = value.get<std::string>();
            if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
                // The depth is tested before parsing. Text nested too deeply is given the same
                // discarded value that a syntax error produces without throwing, so one check
                // reports both.
                value = JsonFieldReader::DepthWithin(s, JsonFieldReader::kMaxDepth) ? Json::parse(s, nullptr, false)
                                                                                   : Json(Json::value_t::discarded);
                if (value.is_discarded()) {
                    error = object.Label() + " property '" + name + "': not valid JSON";
                    return false;
                }
            }
        }
        // Done after the parsing above, so that a list given as text is judged as a list and not
        // as a string.
        if (const std::string problem = CatalogueFields::Problem(type, field, value); !problem.empty()) {
            error = object.Label() + " property '" + name + "': " + problem;
            return false;
        }
        // Tiled writes a whole float as 2 in one format and 2.0 in another: the field decides.
        if (value.is_number_integer() && CatalogueFields::KindOf(type, field) == CatalogueFields::Kind::Float)
            value = value.get<double>();
        std::vector<const Json*> refs;
        if (value.is_string()) refs.push_back(&value);
        if (value.is_array())
            for (const Json& v : value)
                if (v.is_string()) refs.push_back(&v);
        for (const Json* r : refs) {
            const std::string s = r->get<std::string>();
            // Looks up only the part between '@' and the first '/': "@door3/lid" needs an object
            // "door3". Without a slash the length becomes huge and substr takes the rest. A lone
            // "@" is treated as ordinary text. Since ids_ is complete before any object is
            // imported, a reference may point to a later object.
            if (s.size() > 1 && s[0] == '@' && !ids_.count(s.substr(1, s.find('/') - 1))) {
                error = object.Label() + " property '" + name + "': no object named '" + s.substr(1) + "' in the map";
                return false;
            }
        }
        Json* holder = &out;
        if (!child.empty()) {
            if (!out.contains("children")) out["children"] = Json::array();
            holder = nullptr;
            for (Json& c : out["children"])
                if (c.value("id", "") == child) holder = &c;
            // Diff leaves out unchanged children, so the one named here may have no entry yet.
            if (!holder) {
                out["children"].push_back({{"id", child}});
                // The pointer is taken after the push, because growing the array can move its
                // elements.
                holder = &out["children"].back();
            }
        }
        if (!holder->contains("components")) (*holder)["components"] = Json::array();
        Json* target = nullptr;
        for (Json& c : (*holder)["components"])
            if (c["type"] == type) target = &c;
        if (!target) {
            (*holder)["components"].push_back({{"type", type}});
            target = &(*holder)["components"].back();
        }
        (*target)[field] = value;
    }
    return true;
}

// On failure text is left as it was and error holds the one line to show. A writer can be used for
// several maps in turn, as the state for each map is reset on the way.
bool LevelSceneWriter::Write(const TiledMap& map, std::string& text, std::string& error)
{
    const std::string where = map.sceneName + ".tmj: ";
    ReleaseKept(); // from a map that stopped half-way
    // The ids of the standing objects are taken first, so a map object using one of them fails the
    // check below.
    ids_ = {"gameState", "sfxPool", "music", "debris", "cameraMin", "cameraMax", "camera", "hud"};
    int players = 0;
    for (const TiledMap::Object& o : map.objects) {
        const std::string id = o.kind == "Player" ? "player" : IdOf(o);
        // ValidId is asked first, so a malformed id is never inserted; insert then reports a
        // duplicate through its second value. The Player is always "player", whatever name the map
        // gives it, because the camera follows "@player".
        if (!ValidId(id) || !ids_.insert(id).second) {
            error = where + o.Label() + " field 'name': '" + id + "' is not a free id (letters, digits and _)";
            return false;
        }
        if (o.kind == "Player") ++players;
        if (o.kind == "Coin") {
            // A box's coin counts the moment it exists: a placed one would be found before it is touched.
            error = where + o.Label() + " field 'Type': a Coin is what a box throws up; place a FloatingCoin to be found";
            return false;
        }
    }
    // A second Player already fails above, its id being taken, so in practice this catches a map
    // with none.
    if (players != 1) {
        error = where + "the map needs exactly one Player, not " + std::to_string(players);
        return false;
    }
    if (!WorldStyle::Load(worldsDir_, map.MapProperty("world", WorldStyle::kDefaultWorld), style_, error)) {
        error = where + error;
        return false;
    }
    if (!CameraLimitKnown(map, error)) {
        error = where + error;
        return false;
    }
    // Has to be filled before Preamble runs, since that is where Camera() copies it into the
    // scene.
    cameraChildren_ = Json::array();
    int layer = 0;
    for (const std::string& name : style_.backdrop) {
        Json strip = BackdropLayer(name, layer++, map, error);
        if (strip.is_null()) {
            error = where + error;
            return false;
        }
        cameraChildren_.push_back(std::move(strip));
    }
    for (const std::string& name : style_.ambient) cameraChildren_.push_back({{"template", name}});
    Json objects = Preamble(map);
    for (Json& g : Ground(map)) objects.push_back(std::move(g));
    for (const TiledMap::Object& o : map.objects) {
        Json out;
        if (!Imported(o, o.kind == "Player" ? "player" : IdOf(o), out, error)) {
            error = where + error;
            return false;
        }
        objects.push_back(std::move(out));
    }
    // Only possible now that each map object has been made and has its entry in objects.
    ArmZones(objects);
    std::ostringstream t;
    t << "{\n  \"scene\": " << Json(map.sceneName).dump() << ",\n";
    t << "  \"comment\": "
      << Json("Written by snarewood-import from assets/levels/" + map.sceneName +
              ".tmj (world '" + style_.world + "'): edit the map in Tiled and rebuild, not this file. " +
              map.MapProperty("comment", ""))
             .dump()
      << ",\n  \"objects\": [\n";
    // The comma goes after each object but the last, as JSON allows no trailing one.
    for (size_t i = 0; i < objects.size(); ++i)
        t << "    " << Format(objects[i]) << (i + 1 < objects.size() ? ",\n" : "\n");
    t << "  ]\n}\n";
    text = t.str();
    return true;
}
