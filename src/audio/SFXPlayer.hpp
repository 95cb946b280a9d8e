#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class AudioSource;

namespace QV {

// One pooled sound player (template "SFXPlayer": this and an AudioSource).
// It plays its clip once and goes back to the pool when the clip's length has
// passed on the game clock.
class SFXPlayer final : public Behaviour {
    SNW_COMPONENT(SFXPlayer)
public:
    static constexpr float kFullVolume = 1; // 0..1
    static constexpr int kNoCap = -1;       // any number of copies may sound at once

    // The way every object plays a sound effect: forwards to SFXPlayerPool::Play.
    // `maxInstances` > 0 caps how many copies of the clip sound at once.
    static void Play(const std::shared_ptr<const AudioClip>& clip, float volume = kFullVolume,
                     int maxInstances = kNoCap);
    static void Play(const AssetHandle<AudioClip>& clip, float volume = kFullVolume, int maxInstances = kNoCap);

    std::shared_ptr<const AudioClip> clip; // the clip being played

    void OnCreate() override;
    void PlayClip(float volume);
    // Back to the pool (the delayed call "Remove").
    void Remove();

private:
    Ref<AudioSource> source_;
};

} // namespace QV
