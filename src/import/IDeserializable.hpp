#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace QV {

// A level editor's record of one object: an ordered list of elements. From
// element 2 on, an element the object reads is a list whose values start at
// item 1 (item 0 is the editor's label), or, for a trigger zone's arguments, a
// map. Distances are pixels, 50 to a world unit.
using SerializedData = nlohmann::ordered_json;

// A level object that the import step, outside the running game, sets up
// from its editor record.
class IDeserializable {
public:
    virtual ~IDeserializable() = default;
    // False, with `error` naming the element, on a record it cannot use; what
    // was read before the failing element stays set.
    virtual bool Deserialize(const SerializedData& serializedData, std::string& error) = 0;
};

} // namespace QV
