#pragma once
#include <string>
#include <vector>

#include "motion/IBreakable.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class SpriteRenderer;

namespace QV {

// One ground tile whose look is chosen by index and tile set; something
// super-sized shatters it into debris of its own tile set.
class GroundTileController final : public Behaviour, public IBreakable {
    SNW_COMPONENT(GroundTileController)
public:
    std::vector<std::string> tiles;  // sprite names for tile set 1
    std::vector<std::string> tiles2; // sprite names for any other tile set
    int tileset = 1;
    AssetHandle<AudioClip> breakSound;
    Ref<SpriteRenderer> spriteRenderer;
    bool canBreakBySuper = true;

    static constexpr int kParts = 4; // debris pieces

    void Fields(FieldVisitor& v) override;

    // 0 and 1 show that entry of the tile set's looks; any other index none.
    void SetTileIndex(int index);
    bool CanBreakBySuper() const override { return canBreakBySuper; }
    void Break() override { Explode(); }
    void Explode();
};

} // namespace QV
