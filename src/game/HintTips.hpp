#pragma once
#include <map>
#include <string>
#include <vector>

namespace QV {

// The hint video's tips, read from "tips.json" in the asset folder: one line
// for each course segment (by template name) and for each section of a level
// (by scene, from a world x on). Texts are English; the card translates them.
struct HintTips {
    struct Section {
        float from = 0; // world x where the section starts
        std::string tip;
    };

    std::string title;                                       // the card's title
    std::map<std::string, std::string> segments;             // segment name -> tip
    std::map<std::string, std::vector<Section>> levels;      // scene -> sections, in order of `from`

    static constexpr const char* kFileName = "tips.json";

    // The tips in `path`; a missing or broken file, or a bad entry, is logged
    // with the file and the entry and left out.
    static HintTips Load(const std::string& path);
    // The game's tips, read once.
    static const HintTips& Shared();

    // The tip for a death in `segment` (course) or else in `level` at world x; empty when none.
    std::string For(const std::string& segment, const std::string& level, float x) const;
};

} // namespace QV
