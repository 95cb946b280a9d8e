#pragma once
#include "platform/audio/AudioClip.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

// The voices the AudioDevice plays and the code that mixes them. Not thread-safe by
// itself: the device holds its backend's lock around every call. Render and Skip run on
// the audio thread and neither allocate nor free; Reap lets go of finished clips later
// on the game thread.
class VoiceMixer final {
public:
    static constexpr int kMaxVoices = 32;

    // A new voice id (> 0), or 0 for a null or empty clip. When every voice is busy the
    // oldest one-shot gives way, so music keeps playing.
    int Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(int id);
    void Pause(int id);
    void Resume(int id);
    void SetVolume(int id, float volume);
    void SetLoop(int id, bool loop);
    bool IsPlaying(int id) const;
    float Time(int id) const; // seconds into the clip; 0 for a voice that ended
    void SetMute(bool mute);
    void Clear();
    void Reap();

    // Adds every playing voice into `out` (overwritten), softly limited to -1..1.
    void Render(float* out, std::size_t frames);
    // Moves every playing voice on without producing sound (the silent clock); it needs
    // no samples, so a clip nobody hears is never synthesised.
    void Skip(std::int64_t frames);
    // Starts the background render of every clip an audible voice is waiting for.
    // On the game thread: it may start a thread.
    void RequestSamples();

private:
    struct Voice {
        int id = 0; // 0: free slot
        std::shared_ptr<const AudioClip> clip;
        const float* data = nullptr; // null until the clip's samples exist
        std::size_t length = 0;
        std::size_t position = 0;
        float volume = 1;
        float gain = 1; // what was applied last, ramped towards the target to avoid clicks
        bool loop = false;
        bool paused = false;
        bool ended = false;
        std::uint64_t order = 0; // start order, for choosing which voice gives way
    };

    Voice* Find(int id);
    const Voice* Find(int id) const;
    Voice& FreeSlot();
    float TargetGain(const Voice& v) const;
    static bool Moving(const Voice& v) { return v.id != 0 && !v.ended && !v.paused; }

    std::array<Voice, kMaxVoices> voices_;
    int nextId_ = 1;
    std::uint64_t started_ = 0;
    bool muted_ = false;
};
