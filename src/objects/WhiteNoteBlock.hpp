#pragma once
#include "motion/IWhiteNoteBlock.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class Animator;
class SpriteRenderer;

namespace QV {

// An invisible block (tag "WhiteNoteBlock") that never blocks the player: one
// landing on its middle is thrown up with a note and sees it; one landing off
// centre falls through unaware.
class WhiteNoteBlock final : public Behaviour, public IWhiteNoteBlock {
    SNW_COMPONENT(WhiteNoteBlock)
public:
    AssetHandle<AudioClip> noteSFX;
    Ref<SpriteRenderer> sprite; // the visible part, hidden at first
    Ref<Animator> animator;

    static constexpr float kCentreTolerance = 0.16f; // units either side of the middle
    static constexpr float kBounceVelocity = 7;      // units/s up

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void CollisionWithPlayer(Player& player) override;
};

} // namespace QV
