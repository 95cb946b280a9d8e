/*
 * Takes pieces from the shared pool one by one, puts each at the break and gives it a random
 * velocity and the tile set's look; without a pool nothing happens.
 */
#include "objects/BrickParts.hpp"

#include "objects/BrickPartController.hpp"
#include "objects/BrickPartPool.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void AddBrickParts(int count, Vector3 at, int tileset)
{
    BrickPartPool* pool = BrickPartPool::instance;
    if (!pool) return;
    for (int i = 0; i < count; ++i) {
        SceneObject* piece = pool->GetInstance();
        if (!piece) return;
        piece->transform().SetPosition(at);
        // Drawn in this order: across, up, side.
        const float a = Random::Range(BrickPartSpeed::kMin, BrickPartSpeed::kMax);
        const float b = Random::Range(BrickPartSpeed::kMin, BrickPartSpeed::kMax);
        const float s = Mathf::Sign(Random::Range(-1.f, 1.f));
        if (auto* part = piece->GetComponent<BrickPartController>()) {
            // The side only flips the across speed: 5 across, 6 up and side -1 give (-5, 6).
            part->velocity = {a * s, b};
            part->SetTileset(tileset);
        }
    }
}

} // namespace QV
