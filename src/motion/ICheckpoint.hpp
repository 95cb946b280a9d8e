#pragma once

namespace QV {

// A checkpoint as the player sees it on a restart from the checkpoint. The
// checkpoint's behaviour builds on the player, so the player finds it through this.
class ICheckpoint {
public:
    virtual ~ICheckpoint() = default;
    // Matched against GameState::checkpointID.
    virtual int CheckpointID() const = 0;
};

} // namespace QV
