/*
 * Two ways of reading share one held reference, so the JSON must outlive the reader. For data
 * files, the named Read overloads look a key up with Find, check it and send a bad value to
 * Reject, which counts it and lets later reads go on. For a component, Read(Component&) has the
 * component call back into the Visit overloads, which fetch values through Take. Take notes the
 * key in seen_ and returns null once error_ is set, so the first problem stops the rest. Keys
 * never noted are then reported as unknown.
 */
#include "platform/core/JsonFieldReader.hpp"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

namespace {
std::string Show(double v)
{
    char text[32];
    // %g keeps the bounds short in messages: 0.5 prints as 0.5, where std::to_string would give
    // 0.500000.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Demangle(const char* name)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with
    // std::free, not delete. When it fails, the raw name is returned instead.
    std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && d ? d.get() : name;
}
} // namespace

JsonFieldReader::JsonFieldReader(const Json& fields, Resolver resolve) : fields_(fields), resolve_(std::move(resolve)) {}

// Leaves resolve_ empty, so reference fields need a reader made with the other constructor.
JsonFieldReader::JsonFieldReader(const Json& fields, std::string file, std::string where)
    : fields_(fields), file_(std::move(file)), where_(std::move(where))
{
}

const JsonFieldReader::Json* JsonFieldReader::Find(const char* name) const
{
    // A value that is not an object reads as having no fields: the reads return false and nothing
    // is counted as rejected.
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &*it;
}

void JsonFieldReader::Reject(const char* name, const std::string& what)
{
    ++rejected_;
    const std::string line = file_ + ": field '" + where_ + name + "': " + what;
    if (collected_) collected_->push_back(line);
    else Log::Warning(line + "; that field keeps its default");
}

std::optional<long long> JsonFieldReader::WholeNumber(const Json& j, long long min, long long max)
{
    // Integers stored as signed are compared as they are, since a double holds whole numbers
    // exactly only up to 2^53.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        const long long v = j.get<long long>();
        if (v >= min && v <= max) return v;
        return std::nullopt;
    }
    // Unsigned beyond the signed range and doubles: compared as double first.
    std::optional<double> d = Number(j, static_cast<double>(min), static_cast<double>(max));
    // 3.0 equals its floor and counts as whole; 3.5 does not and is refused.
    if (!d || std::floor(*d) != *d) return std::nullopt;
    const long long v = static_cast<long long>(*d);
    if (v < min || v > max) return std::nullopt; // rounding at the very edges of the range
    return v;
}

std::optional<double> JsonFieldReader::Number(const Json& j, double min, double max)
{
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    // NaN compares false with both bounds, so it takes isfinite to turn it away.
    if (!std::isfinite(v) || v < min || v > max) return std::nullopt;
    return v;
}

bool JsonFieldReader::Read(const char* name, bool& v)
{
    const Json* j = Find(name);
    if (!j) return false;
    // The comma runs Reject and still returns false in one statement; v is not touched. The other
    // reads use the same form.
    if (!j->is_boolean()) return Reject(name, "expected true or false"), false;
    v = j->get<bool>();
    return true;
}

bool JsonFieldReader::Read(const char* name, std::string& v)
{
    const Json* j = Find(name);
    if (!j) return false;
    if (!j->is_string()) return Reject(name, "expected a string"), false;
    v = j->get<std::string>();
    return true;
}

bool JsonFieldReader::Read(const char* name, long long& v, long long min, long long max)
{
    const Json* j = Find(name);
    if (!j) return false;
    std::optional<long long> n = WholeNumber(*j, min, max);
    if (!n) return Reject(name, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max)), false;
    v = *n;
    return true;
}

bool JsonFieldReader::Read(const char* name, int& v, int min, int max)
{
    // The bounds are ints, so whatever passes the long long overload fits the cast back.
    long long n = v;
    if (!Read(name, n, min, max)) return false;
    v = static_cast<int>(n);
    return true;
}

bool JsonFieldReader::Read(const char* name, double& v, double min, double max)
{
    const Json* j = Find(name);
    if (!j) return false;
    std::optional<double> n = Number(*j, min, max);
    if (!n) return Reject(name, "expected a number from " + Show(min) + " to " + Show(max)), false;
    v = *n;
    return true;
}

bool JsonFieldReader::Read(const char* name, float& v, float min, float max)
{
    // The check is made in double. Because both bounds are floats, rounding an accepted value to
    // float cannot carry it past either of them.
    double n = v;
    if (!Read(name, n, min, max)) return false;
    v = static_cast<float>(n);
    return true;
}

const JsonFieldReader::Json* JsonFieldReader::Array(const char* name)
{
    const Json* j = Find(name);
    // A JSON null is present but of the wrong type, so it is rejected; a missing key gives null
    // without a warning. Object does the same.
    if (j && !j->is_array()) return Reject(name, "expected a list"), nullptr;
    return j;
}

const JsonFieldReader::Json* JsonFieldReader::Object(const char* name)
{
    const Json* j = Find(name);
    if (j && !j->is_object()) return Reject(name, "expected an object"), nullptr;
    return j;
}

// Counts open brackets in one pass without parsing, so it can run ahead of the parser. "[[1]]"
// reaches depth 2: it passes with maxDepth 2 and fails with 1. Whether brackets match is left to
// the parser.
bool JsonFieldReader::DepthWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets inside strings are not counted. Of two backslashes the second is
            // the skipped one, and a quote after them does end it.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

std::optional<JsonFieldReader::Json> JsonFieldReader::ParseObject(std::string_view text, std::string& error)
{
    // Must come before the parse, which is what the depth limit protects.
    if (!DepthWithin(text, kMaxDepth)) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    // The false turns exceptions off: bad text comes back as a discarded value, tested next.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return j;
}

bool JsonFieldReader::Read(Component& c)
{
    c.Fields(*this);
    if (!error_.empty()) return false;
    // Has to follow the visits, which fill seen_. "type" and "enabled" are accepted without a
    // visit. ordered_json keeps the order of the text, so the first unknown key there is the one
    // named.
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "enabled" || seen_.count(key)) continue;
        error_ = std::string("unknown field '") + key + "' on " + c.TypeName();
        return false;
    }
    return true;
}

// Lists are searched to any depth and the first bad number is returned. Values that are neither
// lists nor numbers pass, since the caller judges the type.
std::string JsonFieldReader::RangeProblem(const Json& j)
{
    if (j.is_array()) {
        for (const Json& e : j)
            if (std::string p = RangeProblem(e); !p.empty()) return p;
        return "";
    }
    if (!j.is_number()) return "";
    double v = j.get<double>();
    // The limit itself is allowed: 100000 and -100000 pass, 100001 does not.
    if (std::isfinite(v) && std::fabs(v) <= kMaxMagnitude) return "";
    // The cast to long prints the limit as 100000 instead of 100000.000000.
    return "the number " + j.dump() + " is out of range (at most " + std::to_string(static_cast<long>(kMaxMagnitude)) +
           " either way)";
}

const JsonFieldReader::Json* JsonFieldReader::Take(const char* name, bool checkRange)
{
    // After the first problem every later visit ends here, so those fields keep their values and
    // the first message stands.
    if (!error_.empty()) return nullptr;
    seen_.insert(name);
    auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    if (checkRange)
        if (std::string p = RangeProblem(*it); !p.empty()) return Problem(name, p), nullptr;
    return &*it;
}

void JsonFieldReader::Problem(const char* name, const std::string& what)
{
    if (error_.empty()) error_ = std::string("field '") + name + "': " + what;
}

void JsonFieldReader::Visit(const char* name, bool& v)
{
    if (auto* j = Take(name)) {
        if (j->is_boolean()) v = j->get<bool>();
        else Problem(name, "expected true or false");
    }
}

void JsonFieldReader::Visit(const char* name, int& v)
{
    if (auto* j = Take(name)) {
        // Take has already held the number to kMaxMagnitude, so it fits an int. Unlike
        // WholeNumber, this refuses 5.0, which JSON stores as a floating-point number.
        if (j->is_number_integer()) v = j->get<int>();
        else Problem(name, "expected a whole number");
    }
}

void JsonFieldReader::Visit(const char* name, float& v)
{
    if (auto* j = Take(name)) {
        if (j->is_number()) v = j->get<float>();
        else Problem(name, "expected a number");
    }
}

void JsonFieldReader::Visit(const char* name, std::string& v)
{
    if (auto* j = Take(name)) {
        if (j->is_string()) v = j->get<std::string>();
        else Problem(name, "expected a string");
    }
}

// `out` needs room for maxCount floats. Entries past the list's length are not written, so callers
// preset them; a failure part way may leave earlier entries written.
bool JsonFieldReader::ParseVector(const Json& j, float* out, int minCount, int maxCount)
{
    if (!j.is_array() || (int)j.size() < minCount || (int)j.size() > maxCount) return false;
    if (!RangeProblem(j).empty()) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

void JsonFieldReader::Visit(const char* name, Vector2& v)
{
    if (auto* j = Take(name)) {
        float f[2]{};
        if (ParseVector(*j, f, 2, 2)) v = {f[0], f[1]};
        else Problem(name, "expected [x, y]");
    }
}

void JsonFieldReader::Visit(const char* name, Vector3& v)
{
    if (auto* j = Take(name)) {
        float f[3]{};
        // A list of two leaves f[2] at its preset 0, so [4, 5] becomes (4, 5, 0).
        if (ParseVector(*j, f, 2, 3)) v = {f[0], f[1], f[2]};
        else Problem(name, "expected [x, y] or [x, y, z]");
    }
}

bool JsonFieldReader::ParseColour(const Json& j, Colour& out)
{
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        char* end = nullptr;
        unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
        // strtoul stops at the first character that is not a hex digit, so anything but the
        // terminator here means a bad string.
        if (*end) return false;
        // Six digits carry no alpha, so they move up a byte and get full alpha: "#102030" becomes
        // 0x102030FF.
        if (s.size() == 7) v = (v << 8) | 0xFF;
        out = Colour::FromRGBA(static_cast<uint32_t>(v));
        return true;
    }
    // A list of three keeps the preset alpha of 1. `out` is written only after all four components
    // pass.
    float f[4]{1, 1, 1, 1};
    if (!ParseVector(j, f, 3, 4)) return false;
    for (float c : f)
        if (!(c >= 0 && c <= 1)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

void JsonFieldReader::Visit(const char* name, Colour& v)
{
    if (auto* j = Take(name))
        if (!ParseColour(*j, v)) Problem(name, "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1");
}

void JsonFieldReader::Visit(const char* name, LayerMask& v)
{
    // Range checking is off because a mask may go up to 4294967295, far above kMaxMagnitude.
    auto* j = Take(name, false);
    if (!j) return;
    if (j->is_number_integer()) {
        // An unsigned value past 32 bits becomes -1, so the next test refuses it together with the
        // negatives.
        long long bits = j->is_number_unsigned() && j->get<unsigned long long>() > UINT32_MAX ? -1 : j->get<long long>();
        if (bits < 0 || bits > static_cast<long long>(UINT32_MAX)) return Problem(name, "layer bits must fit in 32 bits");
        v.bits = static_cast<uint32_t>(bits);
        return;
    }
    if (!j->is_array()) return Problem(name, "expected a list of layer names");
    // Built aside so that an unknown name leaves v as it was. Layers 0 and 3 give 1 | 8 = 9; an
    // empty list gives 0, which matches nothing.
    LayerMask m;
    for (auto& e : *j) {
        int layer = e.is_string() ? Layers::NameToLayer(e.get<std::string>()) : -1;
        if (layer < 0) return Problem(name, "unknown layer " + e.dump());
        m.bits |= 1u << layer;
    }
    v = m;
}

void JsonFieldReader::Visit(const char* name, std::vector<std::string>& v)
{
    auto* j = Take(name);
    if (!j) return;
    if (!j->is_array()) return Problem(name, "expected a list of strings");
    // The list replaces what v held rather than adding to it, so an empty list empties v.
    v.clear();
    for (auto& e : *j) {
        if (!e.is_string()) return Problem(name, "expected a list of strings");
        v.push_back(e.get<std::string>());
    }
}

void JsonFieldReader::Visit(const char* name, std::vector<float>& v)
{
    auto* j = Take(name);
    if (!j) return;
    if (!j->is_array()) return Problem(name, "expected a list of numbers");
    v.clear();
    for (auto& e : *j) {
        if (!e.is_number()) return Problem(name, "expected a list of numbers");
        v.push_back(e.get<float>());
    }
}

void JsonFieldReader::Visit(const char* name, std::vector<Vector3>& v)
{
    auto* j = Take(name);
    if (!j) return;
    if (!j->is_array()) return Problem(name, "expected a list of points [x, y] or [x, y, z]");
    // Gathered aside and moved in at the end, so a bad point leaves v unchanged.
    std::vector<Vector3> points;
    for (auto& e : *j) {
        float f[3]{0, 0, 0};
        if (!ParseVector(e, f, 2, 3)) return Problem(name, "expected a list of points [x, y] or [x, y, z]");
        points.emplace_back(f[0], f[1], f[2]);
    }
    v = std::move(points);
}

// A null result has two meanings, told apart by `ok`: true for a JSON null, a reference to
// nothing, and false when a problem has been recorded. Callers must test `ok` before using the
// target.
SceneObject* JsonFieldReader::ResolveRef(const char* name, const Json& j, bool& ok)
{
    ok = true;
    if (j.is_null()) return nullptr;
    // The size test also refuses a lone "@", which names no id; "@door" looks up "door".
    if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '@') {
        Problem(name, "expected a reference \"@id\" or null");
        ok = false;
        return nullptr;
    }
    std::string id = j.get<std::string>().substr(1);
    SceneObject* target = resolve_(id);
    if (!target) {
        Problem(name, "no object with id '" + id + "'");
        ok = false;
    }
    return target;
}

void JsonFieldReader::Visit(const char* name, RefSlot& v)
{
    auto* j = Take(name);
    if (!j) return;
    bool ok = false;
    SceneObject* target = ResolveRef(name, *j, ok);
    if (ok && !v.Assign(target))
        Problem(name, "object '" + target->id + "' has no " + Demangle(v.Wants()));
}

void JsonFieldReader::Visit(const char* name, RefListSlot& v)
{
    auto* j = Take(name);
    if (!j) return;
    if (!j->is_array()) return Problem(name, "expected a list of references");
    v.Clear();
    for (auto& e : *j) {
        bool ok = false;
        SceneObject* target = ResolveRef(name, e, ok);
        // ResolveRef has already recorded the problem. A null entry is no problem and goes on to
        // Append.
        if (!ok) return;
        if (!v.Append(target)) return Problem(name, "object '" + target->id + "' has no " + Demangle(v.Wants()));
    }
}

void JsonFieldReader::Visit(const char* name, AssetSlot& v)
{
    auto* j = Take(name);
    if (!j) return;
    if (!j->is_string() && !j->is_null()) return Problem(name, "expected an asset name");
    std::string asset = j->is_null() ? "" : j->get<std::string>();
    // A missing asset goes to warnings_ and leaves error_ empty, so the remaining fields are still
    // read and the component can load.
    if (!v.Set(asset)) warnings_.push_back(std::string("field '") + name + "': missing asset '" + asset + "'");
}
