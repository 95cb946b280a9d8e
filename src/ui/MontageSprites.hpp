#pragma once
#include <memory>

class Sprite;

namespace QV {

// The montage's two small pictures, drawn in code in the game's palette: the
// puff a try leaves where it died and the "x3" counter above it.
class MontageSprites {
public:
    static constexpr int kPuffSize = 9;   // pixels across
    static constexpr int kCounterPad = 1; // pixels of shadow room around the digits

    // Made once and shared.
    static std::shared_ptr<const Sprite> Puff();
    // Made each time a counter ticks; counters are few.
    static std::shared_ptr<const Sprite> Counter(int deaths);
};

} // namespace QV
