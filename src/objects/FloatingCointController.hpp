#pragma once
#include "motion/IFloatingCoin.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"

namespace QV {

// A coin floating in the level (tag "Coin"): it rings and vanishes when the
// player's rays touch it. It is only for show: it adds nothing to the coins.
class FloatingCointController final : public Behaviour, public IFloatingCoin {
    SNW_COMPONENT(FloatingCointController)
public:
    AssetHandle<AudioClip> coinCollectSFX;

    void Fields(FieldVisitor& v) override;
    bool CollisionWithPlayerPreStep(Player& player) override;
};

} // namespace QV
