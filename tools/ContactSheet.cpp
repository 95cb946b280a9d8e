// Draws contact sheets of the shipped art, one PNG per sprite file, each
// sprite with its name under it, so a reviewer sees the whole cast at once:
//   snarewood_sheets SPRITE_DIR OUT_DIR
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Colour.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteLibrary.hpp"

namespace {
namespace fs = std::filesystem;

constexpr int kSheetWidth = 400; // pixels, before scaling
constexpr int kCellGap = 6;      // pixels between sprites
constexpr int kScale = 2;        // the PNG is written at this many screen pixels a sprite pixel
const Colour kSky = Colour::FromRGBA(0x6ba4ffff);
const Colour kLabel = Colour::FromRGBA(0x1a1626ff);

// A sprite and its top-left corner on the unscaled sheet; the shared pointer keeps the sprite
// alive until it is drawn.
struct Placed {
    std::shared_ptr<const Sprite> sprite;
    std::string name;
    int x = 0, y = 0;
};

// The sprite names a file defines, in the order it defines them.
std::vector<std::string> NamesIn(const fs::path& file)
{
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword, name;
        // A line with fewer than two words is passed over, and a file that cannot be opened gives
        // an empty list.
        if (words >> keyword >> name && keyword == "sprite") names.push_back(name);
    }
    return names;
}

// Works in two passes, because the sheet's size is known only once each sprite has its place:
// first positions in rows, then drawing. Returns false only when the PNG cannot be written.
bool WriteSheet(SpriteLibrary& library, const PixelFont& font, const std::vector<std::string>& names,
                const fs::path& out)
{
    std::vector<Placed> placed;
    int x = kCellGap, y = kCellGap, rowHeight = 0;
    for (const auto& name : names) {
        auto sprite = library.Find(name);
        if (!sprite) continue;
        const int w = std::max(sprite->width, font.Measure(name));
        const int h = sprite->height + font.LineHeight() + 1;
        // Wraps when the cell would pass x = 394. The second condition keeps a cell too wide for
        // any row from leaving an empty row above it: at x = 6 it stays where it is.
        if (x + w > kSheetWidth - kCellGap && x > kCellGap) {
            x = kCellGap;
            y += rowHeight + kCellGap;
            rowHeight = 0;
        }
        placed.push_back({sprite, name, x, y});
        x += w + kCellGap;
        rowHeight = std::max(rowHeight, h);
    }
    int width = kSheetWidth;
    // Such a wide cell stretches the sheet: 420 pixels at x = 6 need 6 + 420 + 6 = 432.
    for (const auto& p : placed) width = std::max(width, p.x + std::max(p.sprite->width, font.Measure(p.name)) + kCellGap);
    // With nothing placed the sheet is still 400 by 12.
    FrameBuffer sheet(width, y + rowHeight + kCellGap);
    sheet.Clear(kSky);
    for (const auto& p : placed) {
        sheet.DrawSprite(*p.sprite, p.x, p.y);
        font.Draw(sheet, p.name, p.x, p.y + p.sprite->height + 1, kLabel);
    }
    if (sheet.SavePng(out.string(), kScale)) return true;
    std::cerr << "snarewood_sheets: cannot write " << out.string() << '\n';
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: snarewood_sheets SPRITE_DIR OUT_DIR\n";
        return 2;
    }
    const fs::path dir = argv[1], out = argv[2];
    SpriteLibrary library(dir.string());
    PixelFont font;
    std::string error;
    if (!font.LoadFile((dir / "font.txt").string(), error)) {
        std::cerr << "snarewood_sheets: " << error << '\n';
        return 1;
    }
    std::vector<fs::path> files;
    std::error_code ec;
    // On failure the iterator equals the end iterator, so the loop is skipped and `ec` is checked
    // below.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".sprites") files.push_back(entry.path());
    if (ec || files.empty()) {
        std::cerr << "snarewood_sheets: no sprite files in " << dir.string() << '\n';
        return 1;
    }
    // Directory order is unspecified; sorting makes the output order the same on each run.
    std::sort(files.begin(), files.end());
    fs::create_directories(out, ec);
    int failures = 0;
    for (const auto& file : files) {
        const fs::path png = out / ("sprites-" + file.stem().string() + ".png");
        // One sheet that fails does not stop the rest; it only turns the exit code to 1.
        if (!WriteSheet(library, font, NamesIn(file), png)) ++failures;
        else std::cout << png.string() << '\n';
    }
    return failures == 0 ? 0 : 1;
}
