#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Palette.hpp"
#include "platform/render/Sprite.hpp"

// Reads a *.sprites text file: blocks of
//   sprite <name> <width>x<height> [pivot <x> <y>] [ppu <pixels per unit>]
// followed by exactly <height> rows of <width> palette characters.
class SpriteFile {
public:
    // Good sprites go to out; each broken sprite adds "file:line: problem" to
    // errors and is skipped, so one typo never hides the rest of the file.
    static void Parse(std::string_view text, const std::string& fileName, const Palette& palette,
                      std::vector<Sprite>& out, std::vector<std::string>& errors);
};
