#pragma once
#include <cstdint>

namespace QV {

// What a bump makes a question box release.
enum class BoxPayload : std::int32_t {
    Coin = 0,
    RoundGoomba = 1,     // one walker rising out
    Goombas = 2,         // a walker every 0.6 s, without end
    CoinMany = 3,        // eleven coins in a second
    Star = 4,            // nothing
    RedMushroom = 5,     // nothing
    BombRoundGoomba = 6, // a walker popping out in a jump
    ShellGoomba = 7,
    Bow = 8,             // a collectible arrow
    Grabby = 9,
};

} // namespace QV
