/*
 * Hides the block's sprite at the start; a player who hits it near enough to its middle reveals
 * it, sounds the note, triggers the bounce and is thrown upwards.
 */
#include "objects/WhiteNoteBlock.hpp"

#include <cmath>

#include "audio/SFXPlayer.hpp"
#include "motion/Player.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void WhiteNoteBlock::Fields(FieldVisitor& v)
{
    v("noteSFX", noteSFX);
    v("sprite", sprite);
    v("animator", animator);
}

void WhiteNoteBlock::Start()
{
    if (sprite) sprite->SetEnabled(false);
}

void WhiteNoteBlock::CollisionWithPlayer(Player& player)
{
    // Only the horizontal offset counts, and one equal to the tolerance is already a miss.
    if (std::fabs(player.transform().position().x - transform().position().x) >= kCentreTolerance) return;
    if (sprite) sprite->SetEnabled(true);
    SFXPlayer::Play(noteSFX, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    if (animator) animator->SetTrigger("Bounce");
    player.SetVerticalVelocity(kBounceVelocity);
}

} // namespace QV
