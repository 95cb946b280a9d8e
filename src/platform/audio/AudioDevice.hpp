#pragma once
#include "platform/audio/AudioClip.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class AudioBackend;
class VoiceMixer;

// The engine's mixer. Until Open (and after Close) it runs silently, so sounds can be
// started at any time; voices are addressed by the id Play returns.
class AudioDevice final {
public:
    using Cue = std::pair<std::shared_ptr<const AudioClip>, float /*start seconds*/>;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // silent: no device, voices follow the game clock (headless runs, --mute is separate).
    // Otherwise opens the sound card; when none opens it logs one line and goes on
    // silently. True when it runs as asked, false after that fallback.
    bool Open(bool silent);
    // Stops every voice and the device; the device then runs silently again.
    void Close();
    bool IsSilent() const;

    // A voice id (> 0), or 0 for a null clip (nothing plays). volume 0..1.
    int Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(int voice);
    void Pause(int voice);
    void Resume(int voice);
    void SetVolume(int voice, float volume);
    void SetLoop(int voice, bool loop);
    // False once a one-shot has ended, after Stop, for an unknown id, and while paused.
    bool IsPlaying(int voice) const;
    // Seconds into the clip (0 once the voice has ended).
    float Time(int voice) const;
    // Silences the output; voices keep their clocks.
    void SetMasterMute(bool mute);
    bool IsMasterMuted() const { return muted_; }

    // Once per game frame with the real frame time (s). Without a device this moves the
    // voices' clocks; with one the device does, and this only tidies up ended voices.
    void Advance(float dt);

    // Offline rendering for --render-audio: each clip added in at its start time, softly
    // limited to -1..1 as the live mix is. Null clips are skipped.
    static std::vector<float> Mix(const std::vector<Cue>& cues);
    // 16-bit PCM mono WAV; false (and a logged error) when the file cannot be written.
    static bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

private:
    std::unique_ptr<VoiceMixer> mixer_; // on the heap: the device's thread keeps a pointer to it
    std::unique_ptr<AudioBackend> backend_; // after mixer_, so the device closes before the voices go
    bool muted_ = false;
};
