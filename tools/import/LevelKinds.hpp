#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TiledMap.hpp"

// What the import knows of each object kind: which point of the editor's
// object the record's position names, and which custom properties, in which
// order, make the rest of its record. A kind without record elements is
// placed at that point and takes only field overrides.
class LevelKinds {
public:
    using Json = nlohmann::ordered_json;
    enum class Anchor { Corner, Feet, Centre };

    struct Element {
        std::string property; // the custom property in the editor
        Json fallback;        // when the map leaves it out
        bool tiles = false;   // a distance in tiles, written in record pixels
        // When not empty, the editor's number i is written as codes[i] (the
        // editor numbers a kind's choices in the order a designer meets them).
        std::vector<int> codes = {};
    };
    struct Kind {
        Anchor anchor = Anchor::Feet;
        std::vector<Element> elements; // record elements 3, 4, ...
    };

    static constexpr const char* kTriggerZone = "TriggerZone";
    static constexpr const char* kTriggerZoneTemplate = "TriggerZone";
    static constexpr float kRecordPixelsPerUnit = 50;

    static const Kind& Of(const std::string& kind);
    // The editor record of `object`, by the import conventions; false (with
    // the property at fault) on a property of the wrong type.
    static bool Record(const TiledMap::Object& object, Json& record, std::string& error);
    // The point of the object its record's position names, in world units.
    static void AnchorPoint(const TiledMap::Object& object, float& x, float& y);

private:
    static bool TriggerZoneRecord(const TiledMap::Object& object, Json& record, std::string& error);
};
