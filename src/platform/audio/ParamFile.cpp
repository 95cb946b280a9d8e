/*
 * Splits a settings text into a header section and a list of named sections, each holding its
 * entries with the line they came from. Parse goes line by line, drops comments and blank lines,
 * and keeps a pointer to the open section, so a setting lands in the latest section, or in the
 * header before the first one. The first bad line ends the parse with an error and no file.
 * Unknown keys, repeats and value ranges are not looked at here.
 */
#include "platform/audio/ParamFile.hpp"

#include <cctype>

namespace {
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view StripComment(std::string_view line)
{
    // In `C#5 1/8 # lead` the first # follows a letter and stays; the second follows a space and
    // cuts the line there.
    for (std::size_t i = 0; i < line.size(); ++i) {
        bool startsWord = i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]));
        if (line[i] == '#' && startsWord) return line.substr(0, i);
    }
    return line;
}

bool IsName(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string LineError(int line, const std::string& message)
{
    return "line " + std::to_string(line) + ": " + message;
}

// "[channel lead]" -> kind "channel", name "lead".
bool ParseSectionHeader(std::string_view body, ParamFile::Section& out)
{
    body = Trim(body);
    // The first blank ends the kind. A second blank inside the name then fails IsName, so [channel
    // lead two] is refused.
    auto space = body.find_first_of(" \t");
    if (space == std::string_view::npos) return false;
    auto kind = body.substr(0, space);
    auto name = Trim(body.substr(space));
    if (!IsName(kind) || !IsName(name)) return false;
    out.kind = std::string(kind);
    out.name = std::string(name);
    return true;
}
} // namespace

std::optional<ParamFile> ParamFile::Parse(std::string_view text, std::string& error)
{
    ParamFile file;
    Section* current = &file.header_;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        auto end = text.find('\n');
        auto raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        auto line = Trim(StripComment(raw));
        if (line.empty()) continue;
        if (line.front() == '[') {
            Section section;
            section.line = lineNumber;
            // A lone '[' fails the back() test first, so size() - 2 cannot wrap below zero.
            if (line.back() != ']' || !ParseSectionHeader(line.substr(1, line.size() - 2), section)) {
                error = LineError(lineNumber, "expected a section like [channel lead], got '" + std::string(line) + "'");
                return std::nullopt;
            }
            file.sections_.push_back(std::move(section));
            // Taken anew after push_back, which may move the sections and leave an older pointer
            // dangling.
            current = &file.sections_.back();
            continue;
        }
        auto equals = line.find('=');
        // Without '=' the key stays empty and IsName refuses it, so equals + 1 below always starts
        // from a real position. Only the first '=' splits; later ones belong to the value.
        auto key = equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, equals));
        if (!IsName(key)) {
            error = LineError(lineNumber, "expected 'key = value', got '" + std::string(line) + "'");
            return std::nullopt;
        }
        current->entries.push_back({std::string(key), std::string(Trim(line.substr(equals + 1))), lineNumber});
    }
    return file;
}
