#pragma once
#include "motion/IFloatingCoin.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"

namespace QV {

// A coin floating in the level (tag "Coin"): it rings, counts and vanishes
// when the player's rays touch it, so a level maker can lay coins to find.
// Unlike a box's coin it never counts before it is touched.
class FloatingCointController final : public Behaviour, public IFloatingCoin {
    SNW_COMPONENT(FloatingCointController)
public:
    AssetHandle<AudioClip> coinCollectSFX;
    int coinValue = 1; // coins added when taken; 0 leaves it for show

    void Fields(FieldVisitor& v) override;
    bool CollisionWithPlayerPreStep(Player& player) override;
};

} // namespace QV
