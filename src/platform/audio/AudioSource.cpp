/*
 * Plays a clip through a voice on the audio device or, when there is no audio system, follows a
 * clock computed from unscaled time. Play chooses between the two, and the other methods branch on
 * device_ until StopVoice resets the state. The silent clock is two numbers: the seconds banked
 * before the last pause and the moment it last resumed.
 */
#include "platform/audio/AudioSource.hpp"

#include <cmath>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/Time.hpp"

AudioSource::~AudioSource()
{
    // The engine tears objects down before its systems, so the device is still there.
    StopVoice();
}

void AudioSource::Fields(FieldVisitor& v)
{
    v("clip", clip_);
    v("volume", volume_);
    v("loop", loop_);
    v("mute", mute_);
    v("playOnCreate", playOnCreate);
}

void AudioSource::OnCreate()
{
    if (playOnCreate) Play();
}

void AudioSource::OnDisable() { StopVoice(); }

void AudioSource::OnDestroy() { StopVoice(); }

AudioDevice* AudioSource::Device() const
{
    AudioSystem* system = engine().GetSystem<AudioSystem>();
    return system ? &system->device() : nullptr;
}

void AudioSource::Play()
{
    // Playing again restarts the clip, and with a null clip the source is simply left stopped.
    StopVoice();
    if (!clip_.asset) return;
    started_ = true;
    device_ = Device();
    if (device_) {
        voice_ = device_->Play(clip_.asset, AudibleVolume(), loop_);
    } else {
        resumedAt_ = Time::unscaledTime();
        elapsedBefore_ = 0;
    }
}

void AudioSource::Pause()
{
    if (!started_ || paused_) return;
    // The clock is banked while paused_ is still false; once it is set, ClockElapsed would return
    // the old banked value.
    if (device_)
        device_->Pause(voice_);
    else
        elapsedBefore_ = ClockElapsed();
    paused_ = true;
}

void AudioSource::UnPause()
{
    if (!paused_) return;
    paused_ = false;
    if (device_)
        device_->Resume(voice_);
    else
        resumedAt_ = Time::unscaledTime();
}

void AudioSource::Stop() { StopVoice(); }

// Calling it again has no effect, so OnDisable, OnDestroy and the destructor can each do so.
void AudioSource::StopVoice()
{
    if (device_ && voice_) device_->Stop(voice_);
    device_ = nullptr;
    voice_ = 0;
    started_ = false;
    paused_ = false;
}

bool AudioSource::isPlaying() const
{
    if (!started_ || paused_) return false;
    if (device_) return device_->IsPlaying(voice_);
    return loop_ || ClockElapsed() < ClipLength();
}

float AudioSource::time() const
{
    if (!started_) return 0;
    if (device_) return device_->Time(voice_);
    const double elapsed = ClockElapsed();
    const double length = ClipLength();
    // Also keeps a zero length away from fmod, which would give NaN.
    if (length <= 0) return 0;
    // 7 s into a looping 3 s clip reads as 1 s.
    if (loop_) return static_cast<float>(std::fmod(elapsed, length));
    return elapsed < length ? static_cast<float>(elapsed) : 0.f;
}

// Started at 10 and paused at 12, it holds 2; resumed at 20, it reads 3 at 21.
double AudioSource::ClockElapsed() const
{
    return paused_ ? elapsedBefore_ : elapsedBefore_ + (Time::unscaledTime() - resumedAt_);
}

// Muting leaves volume_ untouched, so unmuting brings the old level back.
float AudioSource::AudibleVolume() const { return mute_ ? 0.f : Mathf::Clamp01(volume_); }

float AudioSource::ClipLength() const { return clip_.asset ? clip_.asset->Length() : 0.f; }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    StopVoice();
    // The name is taken before the pointer is moved from.
    clip_.name = clip ? clip->name : std::string();
    clip_.asset = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    volume_ = Mathf::Clamp01(volume);
    if (device_ && voice_) device_->SetVolume(voice_, AudibleVolume());
}

void AudioSource::SetMute(bool mute)
{
    mute_ = mute;
    if (device_ && voice_) device_->SetVolume(voice_, AudibleVolume());
}

void AudioSource::SetLoop(bool loop)
{
    // 7 s into a 3 s loop, the raw clock would end the clip the moment looping stops; wrapped to 1
    // s, it plays the remaining 2 s.
    if (started_ && !device_ && loop_ && !loop) {
        // Keep the silent clock inside the current pass, as a voice would be.
        const double length = ClipLength();
        elapsedBefore_ = length > 0 ? std::fmod(ClockElapsed(), length) : 0;
        resumedAt_ = Time::unscaledTime();
    }
    loop_ = loop;
    if (device_ && voice_) device_->SetLoop(voice_, loop);
}

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>(); }
