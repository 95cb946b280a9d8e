#pragma once
#include "platform/audio/AudioBackend.hpp"

#include <cstdint>

// No device: voices are moved on by the game's frame time, rounded to whole samples
// from the start so a headless replay ends every clip on the same frame as a real run.
class SilentAudioBackend final : public AudioBackend {
public:
    bool IsSilent() const override { return true; }
    void Lock() const override {}
    void Unlock() const override {}
    void Advance(float dt, VoiceMixer& mixer) override;

private:
    double elapsed_ = 0;         // seconds since the backend started
    std::int64_t consumed_ = 0;  // samples already moved on
};
