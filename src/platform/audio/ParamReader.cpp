/*
 * Validates one section's keys up front, then converts its text values on request. The constructor
 * scans for unknown and repeated keys; after that each typed read looks its entry up through Find
 * and converts the text. Problems all go through Fail into error_, so a caller can read every key
 * in a row and test Ok() once at the end. The section is held by reference and must outlive the
 * reader.
 */
#include "platform/audio/ParamReader.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/NumberChars.hpp"

namespace {
bool Contains(const std::vector<std::string_view>& list, std::string_view key)
{
    return std::find(list.begin(), list.end(), key) != list.end();
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// Stream formatting drops trailing zeros, so a limit of 0.05 reads "0.05" in a message where
// std::to_string would give "0.050000".
std::string FormatNumber(float v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}
} // namespace

ParamReader::ParamReader(const ParamFile::Section& section, std::vector<std::string_view> knownKeys,
                         std::vector<std::string_view> listKeys)
    : section_(section)
{
    CheckKeys(knownKeys, listKeys);
}

void ParamReader::CheckKeys(const std::vector<std::string_view>& known, const std::vector<std::string_view>& lists)
{
    for (std::size_t i = 0; i < section_.entries.size(); ++i) {
        const auto& e = section_.entries[i];
        if (!Contains(known, e.key) && !Contains(lists, e.key)) {
            std::string names;
            for (auto k : known) names += (names.empty() ? "" : ", ") + std::string(k);
            for (auto k : lists) names += (names.empty() ? "" : ", ") + std::string(k);
            Fail(e.line, "unknown key " + Quote(e.key) + " (known: " + names + ")");
            return;
        }
        // List keys may repeat, so they skip the duplicate search; a key named in both lists
        // counts as a list key.
        if (Contains(lists, e.key)) continue;
        for (std::size_t j = 0; j < i; ++j)
            if (section_.entries[j].key == e.key) {
                Fail(e.line, Quote(e.key) + " is set twice (first on line " +
                                 std::to_string(section_.entries[j].line) + ")");
                return;
            }
    }
}

const ParamFile::Entry* ParamReader::Find(std::string_view key) const
{
    for (const auto& e : section_.entries)
        if (e.key == key) return &e;
    return nullptr;
}

bool ParamReader::Has(std::string_view key) const { return Find(key) != nullptr; }

int ParamReader::Line(std::string_view key) const
{
    const auto* e = Find(key);
    return e ? e->line : section_.line;
}

float ParamReader::Number(std::string_view key, float fallback, float min, float max)
{
    const auto* e = Find(key);
    if (!e || !Ok()) return fallback;
    float value = 0;
    // NaN has to be refused here, because both comparisons of the range test below are false for
    // it.
    if (!NumberChars::Parse(e->value, value) || !std::isfinite(value)) {
        Fail(e->line, Quote(key) + " must be a number, got " + Quote(e->value));
        return fallback;
    }
    // Both limits are allowed values. The fallback itself is never checked against them.
    if (value < min || value > max) {
        Fail(e->line, Quote(key) + " must be between " + FormatNumber(min) + " and " + FormatNumber(max) +
                          ", got " + e->value);
        return fallback;
    }
    return value;
}

bool ParamReader::Flag(std::string_view key, bool fallback)
{
    const auto* e = Find(key);
    if (!e || !Ok()) return fallback;
    if (e->value == "yes" || e->value == "true" || e->value == "on") return true;
    if (e->value == "no" || e->value == "false" || e->value == "off") return false;
    Fail(e->line, Quote(key) + " must be yes or no, got " + Quote(e->value));
    return fallback;
}

std::string ParamReader::Word(std::string_view key, std::string fallback)
{
    const auto* e = Find(key);
    if (!e || !Ok()) return fallback;
    return e->value;
}

// Unlike the typed reads this ignores Ok(), and the pointers stay valid only while the section's
// entries are unchanged.
std::vector<const ParamFile::Entry*> ParamReader::Lines(std::string_view key) const
{
    std::vector<const ParamFile::Entry*> lines;
    for (const auto& e : section_.entries)
        if (e.key == key) lines.push_back(&e);
    return lines;
}

void ParamReader::Fail(int line, const std::string& message)
{
    if (!Ok()) return;
    // The "line N: " prefix keeps error_ non-empty even for an empty message, which is what makes
    // Ok() false.
    error_ = "line " + std::to_string(line) + ": " + message;
}
