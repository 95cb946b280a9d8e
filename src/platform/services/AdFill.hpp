#pragma once
#include <optional>
#include <string>

// How the local ad network fills its ads: as its catalogue says (a load time
// and a chance of failing), always at once, never, or always after a fixed
// delay. Headless runs choose one of the fixed ones so replays repeat.
struct AdFill {
    enum class Mode { Catalogue, Always, Never, Delay };
    Mode mode = Mode::Catalogue;
    float delay = 0; // s a load takes in Delay mode

    // "always", "never", "delay:SECONDS" or "catalogue"; nothing on anything else.
    static std::optional<AdFill> Parse(const std::string& text);
    std::string Describe() const;
};
