/*
 * Collects the templates of a folder that carry a "placeable" mark, turning each mark into a shape
 * and, for tiles, finding a picture to show. The types writer and the tileset writer both start
 * from this list. A template without the mark is passed over, but a file that cannot be read or
 * has a bad mark ends the whole read, with its name put in front of the error.
 */
#include "PlaceableKinds.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/core/ContentFile.hpp"
#include "platform/core/JsonFieldReader.hpp"

namespace {
using Json = JsonFieldReader::Json;

// The first sprite a SpriteRenderer of the object or its children shows.
std::string FirstSprite(const Json& object)
{
    if (const auto c = object.find("components"); c != object.end() && c->is_array())
        for (const Json& component : *c)
            if (component.is_object() && component.value("type", "") == "SpriteRenderer" &&
                component.contains("sprite") && component["sprite"].is_string())
                return component["sprite"].get<std::string>();
    // An object's own components are looked at before its children, so a parent's sprite wins over
    // a child's. Children are searched depth first, and one that yields no sprite passes the
    // search on to the next.
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (const Json& child : *children)
            if (child.is_object())
                if (std::string s = FirstSprite(child); !s.empty()) return s;
    return "";
}
} // namespace

bool PlaceableKinds::Read(const std::string& templatesDir, std::vector<Kind>& kinds, std::string& error)
{
    namespace fs = std::filesystem;
    kinds.clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(templatesDir, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = entry.path().filename().string();
        std::string text;
        if (ContentFile::Read(entry.path().string(), text, error) != ContentFile::Result::Read) {
            error = file + ": " + error;
            return false;
        }
        const auto json = JsonFieldReader::ParseObject(text, error);
        if (!json) {
            error = file + ": " + error;
            return false;
        }
        const auto mark = json->find("placeable");
        if (mark == json->end()) continue;
        Kind kind;
        kind.name = entry.path().stem().string();
        // A mark that is not text, such as true, becomes "" here and gets the same error as an
        // unknown word.
        const std::string shape = mark->is_string() ? mark->get<std::string>() : "";
        if (shape != "tile" && shape != "zone") {
            error = file + ": field 'placeable' should be \"tile\" or \"zone\"";
            return false;
        }
        kind.shape = shape == "tile" ? Shape::Tile : Shape::Zone;
        if (kind.shape == Shape::Tile) {
            kind.sprite = json->value("tile", std::string());
            if (kind.sprite.empty() && json->contains("object")) kind.sprite = FirstSprite((*json)["object"]);
            if (kind.sprite.empty()) {
                error = file + ": a placeable tile needs a picture (field 'tile', or a sprite in the template)";
                return false;
            }
        }
        kinds.push_back(kind);
    }
    // A folder that cannot be opened sets ec and gives an empty loop, so the failure is noticed
    // here and not taken for a folder without kinds.
    if (ec) {
        error = "cannot read " + templatesDir;
        return false;
    }
    // Directory order is unspecified; sorting keeps the output the same from run to run, and new
    // tiles get their numbers in this order.
    std::sort(kinds.begin(), kinds.end(), [](const Kind& a, const Kind& b) { return a.name < b.name; });
    return true;
}
