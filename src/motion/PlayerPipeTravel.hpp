#pragma once
#include "platform/core/Ref.hpp"
#include "platform/core/Sequence.hpp"
#include "platform/core/Vector2.hpp"

class SceneObject;

namespace QV {

class PipeController;
class Player;

// The player's three pipe sequences, "GoDownPipe", "GoDownHorizontalPipe"
// and "GoUpPipe": the player is centred on the pipe, slides into it, and the
// pipe decides what follows. The player owns one and asks it once a frame
// whether to start one.
class PlayerPipeTravel final {
public:
    explicit PlayerPipeTravel(Player& player) : player_(player) {}
    PlayerPipeTravel(const PlayerPipeTravel&) = delete;
    PlayerPipeTravel& operator=(const PlayerPipeTravel&) = delete;

    // Step 16 of the normal update: starts a sequence when the player is in a
    // pipe's zone and asks for it (down for a vertical pipe; nothing for a
    // sideways one entered on the ground, or for a pipe hanging above).
    void TryStart();

    // Kept per run: the pipe entered, and the centring or sliding state.
    Ref<SceneObject> takeOffPipe;
    float dt = 0;        // s left of the current step
    float direction = 0; // -1 or +1 along the centring axis
    float velocity = 0;  // units/s

    static constexpr float kCentringTime = 0.3f; // s to line up with the pipe
    static constexpr float kSlideSpeed = 0.8f;   // units/s into the pipe
    static constexpr float kSlideTime = 2;       // s: 1.6 units of slide
    static constexpr const char* kInsidePipeLayer = "PipeRocket"; // drawn behind the pipes

private:
    enum class Axis { X, Y };

    void StartDescent(PipeController& pipe);
    Sequence GoDownPipe();
    Sequence GoDownHorizontalPipe();
    Sequence GoUpPipe();

    // Takes the pipe and the controls; false when the pipe is gone.
    bool Begin(bool behindThePipe);
    Sequence Centre(Axis axis);
    Sequence Slide(Vector2 towards);
    void TakeOff(PipeController& pipe);
    void RunNextLevel();
    PipeController* Pipe() const;

    Player& player_;
};

} // namespace QV
