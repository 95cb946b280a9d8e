#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"

namespace QV {

// The coin a question box throws up: it counts itself the moment it exists,
// spins up out of the box and back down, and goes.
class CoinController final : public Behaviour {
    SNW_COMPONENT(CoinController)
public:
    AssetHandle<AudioClip> coinSound;
    float popHeight = 1.5f; // units the coin's picture rises above the box
    float popTime = 0.5f;   // s for the whole rise and fall

    void Fields(FieldVisitor& v) override;
    // First frame: sound, one coin to the game state, then the pop-out.
    void Start() override;
    // The end of the pop-out.
    void OutOfBoxAnimationDone();

private:
    Sequence PopOut();
};

} // namespace QV
