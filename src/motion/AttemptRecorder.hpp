#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace QV {

class AttemptStore;
class Player;

// Sits on the player and writes each frame of this attempt into the visit's
// AttemptStore (the game state's), and how the attempt ended: the killer
// near the hero, or a fall. It only reads the player; it never changes it.
// The hint's replayed solution is not recorded.
class AttemptRecorder final : public Behaviour {
    SNW_COMPONENT(AttemptRecorder)
public:
    float killerSearchRadius = 0.7f; // units around the hero's middle where the killer is looked for
    float heroMiddleY = 0.28f;       // units above the feet
    int framesRecorded = 0;          // of this attempt, for the dump

    void Fields(FieldVisitor& v) override;
    // After every update, so the frame is the one drawn.
    void LateUpdate() override;

    // What killed a hero at `at`: the nearest harmful object's name, else kFallCause.
    static std::string KillerNear(const SceneObject& hero, Vector2 at, float radius);

private:
    AttemptStore* Store() const;
    void BeginIfFirstFrame(AttemptStore& store);
    void NoteDeath(AttemptStore& store);

    Ref<Player> player_;
    bool begun_ = false;
    bool checkpointNoted_ = false;
};

} // namespace QV
