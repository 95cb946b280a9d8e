#pragma once
#include <string>

#include "import/IDeserializable.hpp"
#include "platform/core/Vector2.hpp"

class Transform;

namespace QV {

// Reads an editor record by the import conventions. Every read names the
// element it failed on in `error` and answers false; reads after a failure
// fail too, so a Deserialize can chain them and stop at the first.
class Record {
public:
    static constexpr float kPixelsPerUnit = 50;
    // Blocks and bricks are placed by their tile's corner; their centre sits this far in.
    static constexpr float kTileCentre = 0.3f; // units

    Record(const SerializedData& data, std::string& error) : data_(data), error_(error) {}

    // The record holds element `index`.
    bool Has(size_t index) const { return data_.is_array() && index < data_.size(); }
    size_t size() const { return data_.is_array() ? data_.size() : 0; }

    // Item `item` (from 1) of entry `element`, converted.
    bool Int(size_t element, size_t item, int& out);
    bool Float(size_t element, size_t item, float& out);
    bool Bool(size_t element, size_t item, bool& out);
    bool Text(size_t element, size_t item, std::string& out);
    // Element `element` as a map of argument name to value (values as text).
    bool Map(size_t element, const nlohmann::ordered_json*& out);

    // Entry 2 in pixels.
    bool PixelPosition(Vector2& pixels);
    // Places `t` at entry 2 in world units, moved by `offset` units.
    bool Place(Transform& t, Vector2 offset = {});

    bool failed() const { return failed_; }
    static float ToUnits(float pixels) { return pixels / kPixelsPerUnit; }
    static std::string AsText(const nlohmann::ordered_json& value);

private:
    const nlohmann::ordered_json* Item(size_t element, size_t item);
    bool Fail(const std::string& why);

    const SerializedData& data_;
    std::string& error_;
    bool failed_ = false;
};

} // namespace QV
