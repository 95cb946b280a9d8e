/*
 * Parses sprite text line by line into Sprite objects, collecting problems as strings instead of
 * stopping at the first. Parse reads a header, then gives each following line to ParseRow until
 * the height is reached. The helpers report failure as a non-empty problem string. At the top of
 * the main loop `line` holds the next line not yet dealt with, and each branch has to keep it so.
 */
#include "platform/render/SpriteFile.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/render/TextLines.hpp"

namespace {
constexpr int MaxSide = 1024; // pixels: anything larger is a typo, not art
constexpr float MaxPivot = 16;   // sprite sizes: a pivot further out than this is a typo
constexpr float MinPpu = 1;      // pixels per world unit: fewer would make a sprite of 1024 world units
constexpr float MaxPpu = 1024;   // pixels per world unit
constexpr std::string_view HeaderKeyword = "sprite";

struct Header {
    Sprite sprite;
    std::string problem; // empty when the header is good
};

// The whole text must be a number: '16' gives 16, while '16a', '+16', an empty text or a value too
// large for int gives nothing.
std::optional<int> ParseInt(std::string_view s)
{
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Compares the whole first word, so a line starting with 'sprites' is not a header.
bool IsHeader(std::string_view line)
{
    std::string_view t = TextLines::Trim(line);
    return t.substr(0, t.find_first_of(" \t")) == HeaderKeyword;
}

// Splits at the first 'x': '16x24' gives 16 and 24, while '16x24x2' fails because '24x2' is not a
// number. The sprite is written only after both sides pass.
std::string ParseSize(std::string_view word, Sprite& s)
{
    size_t x = word.find('x');
    if (x == std::string_view::npos) return "size '" + std::string(word) + "' should look like 16x16";
    auto w = ParseInt(word.substr(0, x));
    auto h = ParseInt(word.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0 || *w > MaxSide || *h > MaxSide)
        return "size '" + std::string(word) + "' should be two whole numbers from 1 to " + std::to_string(MaxSide);
    s.width = *w;
    s.height = *h;
    return {};
}

Header ParseHeader(std::string_view line)
{
    Header h;
    std::istringstream in{std::string(TextLines::Trim(line))};
    std::string keyword, size;
    in >> keyword >> h.sprite.name >> size;
    if (h.sprite.name.empty() || size.empty()) {
        h.problem = "expected 'sprite <name> <width>x<height>'";
        return h;
    }
    h.problem = ParseSize(size, h.sprite);
    std::string option;
    // Options may come in either order, and a repeated one overwrites the earlier value. The first
    // problem ends the loop.
    while (h.problem.empty() && in >> option) {
        if (option == "pivot") {
            Vector2& p = h.sprite.pivot;
            // Written as a negated range check so that a NaN, which fails every comparison, would
            // be refused too.
            if (!(in >> p.x >> p.y) || !(std::fabs(p.x) <= MaxPivot && std::fabs(p.y) <= MaxPivot))
                h.problem = "pivot needs two numbers from -16 to 16, e.g. 'pivot 0.5 0'";
        } else if (option == "ppu") {
            float& ppu = h.sprite.pixelsPerUnit;
            if (!(in >> ppu) || !(ppu >= MinPpu && ppu <= MaxPpu)) h.problem = "ppu needs a number from 1 to 1024";
        } else {
            h.problem = "unknown option '" + option + "' (expected pivot or ppu)";
        }
    }
    return h;
}

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// Fills one row of pixels; returns the problem, empty when the row is good.
std::string ParseRow(std::string_view row, const Palette& palette, Sprite& s, int y)
{
    // Width is counted in chars, one per pixel, and must match exactly; this also keeps row[x]
    // below in range.
    if (static_cast<int>(row.size()) != s.width)
        return "row has " + std::to_string(row.size()) + " characters, sprite '" + s.name + "' is " +
               std::to_string(s.width) + " wide";
    for (int x = 0; x < s.width; ++x) {
        auto colour = palette.Lookup(row[x]);
        if (!colour)
            return std::string("unknown palette character '") + row[x] + "' in sprite '" + s.name + "'";
        s.pixels[static_cast<size_t>(y) * s.width + x] = *colour;
    }
    return {};
}
} // namespace

void SpriteFile::Parse(std::string_view text, const std::string& fileName, const Palette& palette,
                       std::vector<Sprite>& out, std::vector<std::string>& errors)
{
    TextLines lines(text);
    std::string_view line;
    bool haveLine = lines.Next(line);
    while (haveLine) {
        // Skipped only between blocks. Inside a block even a blank line or one starting with '#'
        // is read as a pixel row.
        if (TextLines::IsBlankOrComment(line)) {
            haveLine = lines.Next(line);
            continue;
        }
        // A surplus row lands here too, because its block already ended at the stated height.
        if (!IsHeader(line)) {
            errors.push_back(Where(fileName, lines.Number()) + "expected 'sprite <name> <width>x<height>'");
            haveLine = lines.Next(line);
            continue;
        }
        // Kept because lines.Number() moves on with the rows, and a block cut off by the end of
        // the text is reported at its header.
        int headerLine = lines.Number();
        Header h = ParseHeader(line);
        if (!h.problem.empty()) {
            errors.push_back(Where(fileName, headerLine) + h.problem);
            // Steps forward before testing: `line` still holds the bad header, which IsHeader
            // would accept again without end.
            do haveLine = lines.Next(line);
            while (haveLine && !IsHeader(line));
            continue;
        }
        Sprite& s = h.sprite;
        // Sized before the rows are read, because ParseRow writes by index.
        s.pixels.assign(static_cast<size_t>(s.width) * s.height, 0);
        std::string problem;
        int y = 0;
        while (problem.empty() && y < s.height) {
            haveLine = lines.Next(line);
            // A header here means the block is short. It stays in `line`, so the main loop goes on
            // with that sprite.
            if (!haveLine || IsHeader(line)) {
                problem = "sprite '" + s.name + "' has " + std::to_string(y) + " rows, expected " +
                          std::to_string(s.height);
                break;
            }
            problem = ParseRow(TextLines::Trim(line), palette, s, y);
            if (problem.empty()) ++y;
        }
        if (problem.empty()) {
            out.push_back(std::move(s));
            haveLine = lines.Next(line);
            continue;
        }
        errors.push_back(Where(fileName, haveLine ? lines.Number() : headerLine) + problem);
        // Resume at the next header so the rest of the file still loads.
        while (haveLine && !IsHeader(line)) haveLine = lines.Next(line);
    }
}
