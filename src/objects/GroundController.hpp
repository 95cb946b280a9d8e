#pragma once
#include "motion/IBreakable.hpp"
#include "motion/IFallingGround.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"

namespace QV {

// A stretch of ground that drops away (tag "FallingGround"): fallDT seconds
// after the player steps on it, or a piano lands on it, it falls for good,
// carrying the player down until the player jumps off.
class GroundController final : public Behaviour, public IBreakable, public IFallingGround {
    SNW_COMPONENT(GroundController)
public:
    bool fallsWhenTouched = false; // standing on it starts the fall
    float fallDT = 0;              // s from the start to the first movement; <= 0 at once
    float gravity = -10;           // units/s²
    bool canBreakBySuper = true;
    bool startedFalling = false;
    bool active = false;           // moving
    float YVelocity = 0;           // units/s, the fall speed
    Vector3 velocity;              // units: this frame's displacement
    Ref<Player> player;            // riding
    AssetHandle<AudioClip> fallSound; // the ground giving way, when the fall starts

    void Fields(FieldVisitor& v) override;
    void Update() override;

    bool FallsWhenTouched() const override { return fallsWhenTouched; }
    void StartFalling(Player& rider) override { StartFalling(&rider); }
    // Without a rider: a piano landed on it.
    void StartFalling() { StartFalling(nullptr); }
    void StartFalling(Player* rider);
    void DoFalling() { active = true; }
    void OnPlayerJump(Player& jumper);

    bool CanBreakBySuper() const override { return canBreakBySuper; }
    void Break() override {} // falling ground is not smashed

private:
    int jumpHandle_ = 0;
};

} // namespace QV
