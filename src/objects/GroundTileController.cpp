/*
 * Picks a ground tile's sprite from one of two lists and shatters the tile into debris. Both the
 * look and the debris depend on tileset.
 */
#include "objects/GroundTileController.hpp"

#include "audio/SFXPlayer.hpp"
#include "objects/BrickParts.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void GroundTileController::Fields(FieldVisitor& v)
{
    v("tiles", tiles);
    v("tiles2", tiles2);
    v("tileset", tileset);
    v("breakSound", breakSound);
    v("canBreakBySuper", canBreakBySuper);
}

void GroundTileController::SetTileIndex(int index)
{
    spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    if (!spriteRenderer) return;
    const std::vector<std::string>& looks = tileset == 1 ? tiles : tiles2;
    // An index the chosen list is too short for counts as not shown: with one entry, 1 gives an
    // empty name instead of reading past the end.
    const bool shown = (index == 0 || index == 1) && static_cast<size_t>(index) < looks.size();
    spriteRenderer->sprite.Set(shown ? looks[static_cast<size_t>(index)] : std::string());
}

void GroundTileController::Explode()
{
    SFXPlayer::Play(breakSound, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    AddBrickParts(kParts, transform().position(), tileset);
    engine().Destroy(gameObject());
}

} // namespace QV
