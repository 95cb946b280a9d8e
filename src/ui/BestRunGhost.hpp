#pragma once
#include <optional>
#include <string>

#include "game/BestRuns.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class Engine;

namespace QV {

class MontageGhost;

// The ghost of the slot's best timed run of this scene: a translucent hero
// replaying that run's frames beside the player, one per frame the game
// clock runs (as they were recorded). Drawn only: no collider, no zone, no
// score. At the checkpoint it tells the timer how far ahead or behind the
// player is.
class BestRunGhost final : public Behaviour {
    SNW_COMPONENT(BestRunGhost)
public:
    static constexpr float kAlpha = 0.35f;          // the ghost's opacity
    static constexpr float kFramesPerSecond = 60;   // the recorder's frame rate

    float bestSeconds = 0;  // s: the ghost's time
    int frame = 0;          // frames played
    int checkpointFrame = -1;
    bool checkpointSplitShown = false;

    void Fields(FieldVisitor& v) override;
    // Adds the ghost of `scene` for `slot` when the file has one; null otherwise.
    static BestRunGhost* Spawn(Engine& engine, int slot, const std::string& scene);

    void Update() override;
    // The checkpoint's split, after the updates that may have touched it.
    void LateUpdate() override;

private:
    void CheckpointSplit();

    std::optional<BestRuns::Run> run_;
    Ref<MontageGhost> ghost_;
    bool spawnFrame_ = true;
};

} // namespace QV
