#pragma once
#include <cstdint>

// What kind of thing a trigger zone sees entering it. The values are stored
// and compared as these numbers, so they are not consecutive.
enum class CollisionType : int32_t {
    None = 1,
    Player = 7,
    Enemy = 10,
    Arrow = 17,
    Grabby = 18,
};
