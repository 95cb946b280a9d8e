/*
 * Turns a world's name into a filled WorldStyle. Load checks the name, then the file, then the
 * JSON, and hands the object to a JsonFieldReader, which fills the style's fields. Each failure
 * returns false with one line in `error`.
 */
#include "WorldStyle.hpp"

#include <filesystem>
#include <fstream>

#include "platform/core/JsonFieldReader.hpp"

namespace {
constexpr size_t kMaxWorldBytes = 64u << 10;

// The name becomes part of a path, so with no dots or slashes allowed it cannot leave `dir`:
// "snow_2" passes, "../snow" and "Snow" do not.
bool ValidName(const std::string& name)
{
    if (name.empty() || name.size() > 32) return false;
    for (char c : name)
        if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}
} // namespace

void WorldStyle::Fields(FieldVisitor& v)
{
    v("sky", sky);
    v("groundFill", groundFill);
    v("groundTop", groundTop);
    v("hardBlock", hardBlock);
    v("groundTint", groundTint);
    v("darkness", darkness);
    v("music", music);
    v("camera", camera);
    v("backdrop", backdrop);
    v("ambient", ambient);
}

bool WorldStyle::Load(const std::string& dir, const std::string& name, WorldStyle& out, std::string& error)
{
    namespace fs = std::filesystem;
    if (!ValidName(name)) {
        error = "map property 'world': '" + name + "' is not a world name (lower-case letters, digits and _)";
        return false;
    }
    const fs::path file = fs::path(dir) / (name + ".json");
    const std::string where = "assets/worlds/" + name + ".json: ";
    std::error_code ec;
    // If file_size fails it returns the largest uintmax_t, so that case is refused here too.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxWorldBytes) {
        error = "map property 'world': no world '" + name + "' (" + where + "missing)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // With exceptions off, bad JSON comes back as a discarded value, tested below.
    JsonFieldReader::Json def = JsonFieldReader::Json::parse(in, nullptr, false);
    if (def.is_discarded() || !def.is_object()) {
        error = where + "not a JSON object";
        return false;
    }
    // The file's own notes are for people, not fields.
    def.erase("comment");
    def.erase("world");
    JsonFieldReader reader(def, [](const std::string&) { return nullptr; });
    if (!reader.Read(out)) {
        error = where + reader.error();
        return false;
    }
    // A warning fails the load even though Read succeeded, so `out` may already be changed when
    // this returns false.
    if (!reader.warnings().empty()) {
        error = where + reader.warnings().front();
        return false;
    }
    out.world = name;
    return true;
}
