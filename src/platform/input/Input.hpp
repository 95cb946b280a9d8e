#pragma once
#include <array>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/input/InputEvent.hpp"

// The keys and pointers of this frame. Events queued between frames are
// applied in BeginFrame, so pressed and released hold for exactly one frame.
// Game code reads it through the static queries; tests and replays feed it
// through Queue, the same way the window does.
class Input final : public EngineSystem {
public:
    Input();
    ~Input() override;

    void Queue(const InputEvent& e);
    // While a replay drives the player on screen (the hint's solution), the
    // movement keys of live input are dropped and only QueueReplay moves it;
    // menu keys and pointers still come through. Switching it off releases
    // every key, so nothing stays held from the replay.
    void SetReplayOnly(bool on);
    bool replayOnly() const { return replayOnly_; }
    void QueueReplay(const InputEvent& e);
    void BeginFrame() override;

    // The current engine's input; null when it has none.
    static Input* Current();

    static bool GetKey(Key k);     // held
    static bool GetKeyDown(Key k); // went down this frame
    static bool GetKeyUp(Key k);   // came up this frame
    // -1, 0 or +1 from Left/Right held (both held: -1, left wins).
    static float HorizontalRaw();
    // Eased toward HorizontalRaw at `kAxisSensitivity` per second, snapping to 0 on reversal.
    static float Horizontal();
    static InputDevice LastDevice();
    // Pointer events of this frame, in order.
    static const std::vector<InputEvent>& PointerEvents();
    // Controls pressed this frame while the key bindings listened for one.
    static const std::vector<InputEvent>& ControlEvents();
    // True in the frame after the window lost focus or the gamepad in use went away.
    static bool FocusLostThisFrame();
    // A full-screen overlay (an ad) took this frame's presses and pointers:
    // nothing drawn below it sees them. Held keys stay held.
    void Swallow();

    static constexpr float kAxisSensitivity = 3; // axis units per second

private:
    void Apply(const InputEvent& e);

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> pointers_;
    std::vector<InputEvent> controls_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> down_{};
    std::array<bool, static_cast<size_t>(Key::Count)> up_{};
    float axis_ = 0;
    bool focusLost_ = false;
    bool replayOnly_ = false;
    InputDevice lastDevice_ = InputDevice::Keyboard;
    Input* previous_ = nullptr;
};
