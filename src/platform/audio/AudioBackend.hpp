#pragma once

class VoiceMixer;

// Where the AudioDevice's mix goes: a sound card, or nowhere at the same pace.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool IsSilent() const = 0;
    // Held around every change to the voices, since a real device mixes on its own thread.
    virtual void Lock() const = 0;
    virtual void Unlock() const = 0;
    // Once per game frame with the real frame time (s), under the lock.
    virtual void Advance(float dt, VoiceMixer& mixer) = 0;
};
