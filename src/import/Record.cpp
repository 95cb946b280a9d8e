/*
 * Reads typed values out of an editor record, with one failure ending all further reads. The typed
 * readers get their value from Item, which checks the record's shape and bounds, then convert it;
 * Map checks its element itself, and PixelPosition and Place build on Float. The first failure
 * goes through Fail, which stores the message in the caller's string and sets the flag that later
 * reads test. Output arguments are written only on success.
 */
#include "import/Record.hpp"

#include <climits>
#include <cmath>
#include <sstream>

#include "platform/core/Transform.hpp"

namespace QV {

bool Record::Fail(const std::string& why)
{
    // The first message wins, so the caller sees the cause and not a later consequence. The false
    // return lets readers write `return Fail(...)`.
    if (!failed_) error_ = why;
    failed_ = true;
    return false;
}

// The pointer leads into the caller's record and is good only while that record lives unchanged.
// Item 0 is not refused here; callers start at 1.
const nlohmann::ordered_json* Record::Item(size_t element, size_t item)
{
    if (failed_) return nullptr;
    if (!data_.is_array()) return Fail("the record is not a list"), nullptr;
    if (element >= data_.size())
        return Fail("element " + std::to_string(element) + " is missing (the record has " +
                    std::to_string(data_.size()) + ")"),
               nullptr;
    const nlohmann::ordered_json& entry = data_[element];
    if (!entry.is_array()) return Fail("element " + std::to_string(element) + " is not a list"), nullptr;
    if (item >= entry.size())
        return Fail("element " + std::to_string(element) + " has no item " + std::to_string(item)), nullptr;
    return &entry[item];
}

// Accepts numbers, booleans as 1 or 0, and text that begins with a number; what follows the number
// is ignored, so "12 px" reads as 12.
bool Record::Int(size_t element, size_t item, int& out)
{
    const nlohmann::ordered_json* v = Item(element, item);
    if (!v) return false;
    double d = 0;
    if (v->is_number()) d = v->get<double>();
    else if (v->is_boolean()) d = v->get<bool>() ? 1 : 0;
    else if (!v->is_string() || !(std::istringstream(v->get<std::string>()) >> d))
        return Fail("element " + std::to_string(element) + " item " + std::to_string(item) + " is not a number");
    // Halves go to the even neighbour, as the editor's own conversion does.
    const double r = std::nearbyint(d);
    // Tested before the cast, because converting a double outside int's range is undefined. With
    // the default rounding mode 2.5 has become 2 and 3.5 has become 4.
    if (!std::isfinite(r) || r < INT32_MIN || r > INT32_MAX)
        return Fail("element " + std::to_string(element) + " item " + std::to_string(item) + " is out of range");
    out = static_cast<int>(r);
    return true;
}

// Unlike Int, this refuses booleans. Magnitudes above 1e9 fail as out of range.
bool Record::Float(size_t element, size_t item, float& out)
{
    const nlohmann::ordered_json* v = Item(element, item);
    if (!v) return false;
    double d = 0;
    if (v->is_number()) d = v->get<double>();
    else if (!v->is_string() || !(std::istringstream(v->get<std::string>()) >> d))
        return Fail("element " + std::to_string(element) + " item " + std::to_string(item) + " is not a number");
    if (!std::isfinite(d) || std::fabs(d) > 1e9)
        return Fail("element " + std::to_string(element) + " item " + std::to_string(item) + " is out of range");
    out = static_cast<float>(d);
    return true;
}

// Any non-zero number is true. Text must match one of the listed spellings exactly, and empty text
// is false; null, lists and maps fail.
bool Record::Bool(size_t element, size_t item, bool& out)
{
    const nlohmann::ordered_json* v = Item(element, item);
    if (!v) return false;
    if (v->is_boolean()) out = v->get<bool>();
    else if (v->is_number()) out = v->get<double>() != 0;
    else if (v->is_string()) {
        const std::string s = v->get<std::string>();
        if (s == "true" || s == "True" || s == "1") out = true;
        else if (s == "false" || s == "False" || s == "0" || s.empty()) out = false;
        else return Fail("element " + std::to_string(element) + " item " + std::to_string(item) + " is not a yes or no");
    } else {
        return Fail("element " + std::to_string(element) + " item " + std::to_string(item) + " is not a yes or no");
    }
    return true;
}

std::string Record::AsText(const nlohmann::ordered_json& value)
{
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    // Other values become their JSON text: 5 gives "5" and true gives "true".
    return value.dump();
}

bool Record::Text(size_t element, size_t item, std::string& out)
{
    const nlohmann::ordered_json* v = Item(element, item);
    if (!v) return false;
    out = AsText(*v);
    return true;
}

bool Record::Map(size_t element, const nlohmann::ordered_json*& out)
{
    if (failed_) return false;
    if (!Has(element)) return Fail("element " + std::to_string(element) + " is missing");
    if (!data_[element].is_object()) return Fail("element " + std::to_string(element) + " is not a map of arguments");
    out = &data_[element];
    return true;
}

// Both coordinates are read into locals first, so a bad y does not leave `pixels` half changed.
bool Record::PixelPosition(Vector2& pixels)
{
    float x = 0, y = 0;
    if (!Float(2, 1, x) || !Float(2, 2, y)) return false;
    pixels = {x, y};
    return true;
}

bool Record::Place(Transform& t, Vector2 offset)
{
    Vector2 px;
    if (!PixelPosition(px)) return false;
    // The offset is added after the conversion: 100 pixels with an offset of 0.3 end at 2.3 units.
    // Depth is set to 0.
    t.SetPosition(Vector3(ToUnits(px.x) + offset.x, ToUnits(px.y) + offset.y, 0));
    return true;
}

} // namespace QV
