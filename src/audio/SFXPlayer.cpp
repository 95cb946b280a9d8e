/*
 * Forwards play requests to the pool and runs one pooled player: the pool activates it, sets clip,
 * then calls PlayClip, whose delayed Remove hands it back.
 */
#include "audio/SFXPlayer.hpp"

#include "audio/SFXPlayerPool.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void SFXPlayer::Play(const std::shared_ptr<const AudioClip>& clip, float volume, int maxInstances)
{
    SFXPlayerPool::Play(clip, volume, maxInstances);
}

void SFXPlayer::Play(const AssetHandle<AudioClip>& clip, float volume, int maxInstances)
{
    SFXPlayerPool::Play(clip.asset, volume, maxInstances);
}

void SFXPlayer::OnCreate() { source_ = gameObject().GetComponent<AudioSource>(); }

void SFXPlayer::PlayClip(float volume)
{
    if (source_) {
        source_->SetClip(clip);
        source_->SetVolume(volume); // before Play, so no frame sounds at the old volume
        source_->Play();
    }
    // Scheduled even without a source, so the player still returns to the pool and its clip's
    // count drops again; a null clip gives a delay of 0.
    Invoke("Remove", clip ? clip->Length() : 0.f, [this] { Remove(); });
}

void SFXPlayer::Remove() { SFXPlayerPool::ReturnInstance(*this); }

} // namespace QV
