#pragma once
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/EngineSystem.hpp"

// The engine's sound: owns the one AudioDevice of a running game. Without a
// window (or with --mute) it opens silent, and the voices still keep time.
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(bool silent);

    // The current engine's audio system; null when it has none (tests, tools).
    static AudioSystem* Current();

    AudioDevice& device() { return device_; }

    // Moves the voices' clocks on by the frame's real time.
    void EndFrame() override;

private:
    AudioDevice device_;
};
