#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class AudioSource;

namespace QV {

// The music player of a level (with an AudioSource on the same object). It
// loops the level music, can play a one-off clip in its place, and goes quiet
// while the game is paused, an ad is on screen or a jingle plays.
class BGMController final : public Behaviour {
    SNW_COMPONENT(BGMController)
public:
    // The music player of the running scene, set when it is created.
    static inline BGMController* instance = nullptr;

    Ref<AudioSource> bgm;                  // looked up on the first frame
    float volume = 0.5f;                   // 0..1 on the source: about 6 dB under the effects
    bool gamePaused = false;               // set by the HUD's pause and resume
    bool tempMute = false;                 // set by the HUD around a checkpoint jingle
    std::shared_ptr<const AudioClip> prevClip; // the music to return to after a one-off clip

    ~BGMController() override;
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Plays `clip` once in place of the music; with `restoreAfterPlay` the
    // previous music loops again when it has played.
    void PlayClip(const std::shared_ptr<const AudioClip>& clip, bool restoreAfterPlay);
    void PlayClip(const AssetHandle<AudioClip>& clip, bool restoreAfterPlay);
    // Loops prevClip again (nothing when there is none).
    void Restore();

private:
    AudioSource* Source();
};

} // namespace QV
