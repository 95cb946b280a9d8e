#pragma once
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/render/Sprite.hpp"

namespace QV {

// One piece of debris from a broken brick, box, block or tile: it flies under
// gravity through everything and goes back to the pool below the level.
class BrickPartController final : public Behaviour {
    SNW_COMPONENT(BrickPartController)
public:
    AssetHandle<Sprite> tileset1, tileset2, tileset3;
    float gravity = -15; // units/s²
    Vector2 velocity;    // units/s

    static constexpr float kReturnBelowY = -1; // units

    void Fields(FieldVisitor& v) override;
    void Update() override;

    int tileset() const { return tileset_; }
    // Also shows that tile set's look: 1, 2, anything else is the third.
    void SetTileset(int value);

private:
    int tileset_ = 1;
};

} // namespace QV
