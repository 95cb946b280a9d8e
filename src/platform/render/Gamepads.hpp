#pragma once
#include <memory>
#include <vector>

#include "platform/render/KeyHolders.hpp"
#include "platform/render/PlatformEvent.hpp"

// The game controllers plugged in, opened as they arrive and closed as they
// leave, their buttons and left stick turned into key events.
// Ids are SDL's: device index when added, instance id afterwards.
class Gamepads {
public:
    explicit Gamepads(KeyHolders& keys);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    void Added(int deviceIndex, std::vector<PlatformEvent>& out);
    void Removed(int instanceId, std::vector<PlatformEvent>& out);
    void Button(int instanceId, int button, bool down, std::vector<PlatformEvent>& out);
    void Axis(int instanceId, int axis, int value, std::vector<PlatformEvent>& out);
    void CloseAll();

private:
    struct State;
    std::unique_ptr<State> state_;
    KeyHolders& keys_;
};
