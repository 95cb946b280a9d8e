#pragma once
#include "platform/audio/AudioBackend.hpp"

#include <cstdint>
#include <memory>
#include <string>

// A real output device: SDL calls back on its own thread for each buffer and the mixer
// fills it, so the device's clock drives the voices.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kBufferFrames = 512; // about 12 ms at 44.1 kHz

    // Nullptr and `error` (SDL's reason) when no device opens.
    static std::unique_ptr<SdlAudioBackend> Open(VoiceMixer& mixer, std::string& error);
    // Takes over an opened, running device (from Open) and closes it when destroyed.
    explicit SdlAudioBackend(std::uint32_t device) : device_(device) {}
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool IsSilent() const override { return false; }
    void Lock() const override;
    void Unlock() const override;
    void Advance([[maybe_unused]] float dt, [[maybe_unused]] VoiceMixer& mixer) override {}

private:
    std::uint32_t device_; // SDL_AudioDeviceID
};
