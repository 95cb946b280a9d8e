#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Component.hpp"

class AudioDevice;

// Plays one clip on the engine's AudioSystem. Scene fields: "clip" (a clip
// name), "volume" (0..1), "loop", "mute", "playOnCreate". Without an
// AudioSystem it keeps a silent clock of its own on real time, so isPlaying()
// and time() answer as they would with sound.
class AudioSource final : public Component {
    SNW_COMPONENT(AudioSource)
public:
    ~AudioSource() override;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts the clip from its beginning (a null clip plays nothing).
    void Play();
    void Pause();
    // Continues a paused source where it stopped; does nothing otherwise.
    void UnPause();
    void Stop();
    // False while paused, after Stop, and once a one-shot has ended.
    bool isPlaying() const;
    // Seconds into the clip; 0 when nothing plays.
    float time() const;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_.asset; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    bool playOnCreate = false; // start the clip as soon as the object exists

private:
    AudioDevice* Device() const;
    float AudibleVolume() const;
    float ClipLength() const;
    double ClockElapsed() const; // s the silent clock has run since Play
    void StopVoice();

    AssetHandle<AudioClip> clip_;
    float volume_ = 1; // 0..1
    bool loop_ = false;
    bool mute_ = false;

    bool started_ = false; // Play ran and neither Stop nor a new clip followed
    bool paused_ = false;
    // With an AudioSystem: the device (it outlives every scene object) and the voice.
    AudioDevice* device_ = nullptr;
    int voice_ = 0;
    // Without one: the silent clock, on unscaled time.
    double resumedAt_ = 0;  // s
    double elapsedBefore_ = 0; // s played before the last pause
};

// Registers AudioSource for scene files.
void RegisterAudioComponents();
