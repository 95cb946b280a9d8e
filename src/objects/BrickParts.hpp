#pragma once
#include "platform/core/Vector3.hpp"

namespace QV {

// The debris shower every broken brick, block and tile throws: `count` pieces
// from the pool at `at`, each up at 4.5-6.5 units/s and sideways at 4.5-6.5
// units/s to a random side. Stops early when the pool is empty.
void AddBrickParts(int count, Vector3 at, int tileset);

struct BrickPartSpeed {
    static constexpr float kMin = 4.5f; // units/s
    static constexpr float kMax = 6.5f; // units/s
};

} // namespace QV
