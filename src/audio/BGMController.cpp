#include "audio/BGMController.hpp"

#include "game/GameOptions.hpp"
#include "audio/SoundSettings.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

BGMController::~BGMController()
{
    if (instance == this) instance = nullptr;
}

void BGMController::Fields(FieldVisitor& v)
{
    v("volume", volume);
    v("gamePaused", gamePaused);
    v("tempMute", tempMute);
}

void BGMController::OnCreate() { instance = this; }

void BGMController::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void BGMController::Start() { Source(); }

AudioSource* BGMController::Source()
{
    // A clip can be asked for in the frame the scene loads, before Start.
    if (!bgm) {
        bgm = gameObject().GetComponent<AudioSource>();
        if (bgm) bgm->SetVolume(volume);
    }
    return bgm.get();
}

void BGMController::Update()
{
    AudioSource* source = Source();
    if (!source) return;
    if (SoundSettings::AdIsShowing() || gamePaused || tempMute) {
        Log::Info("BGM update still running.");
        source->SetMute(true);
        source->Pause();
    } else {
        source->SetMute(!SoundSettings::SoundOn());
        // The player's music level scales the scene's own, and may change any frame.
        source->SetVolume(volume * static_cast<float>(GameOptions::current().musicVolume) / 100.f);
        source->UnPause();
    }
}

void BGMController::PlayClip(const std::shared_ptr<const AudioClip>& clip, bool restoreAfterPlay)
{
    AudioSource* source = Source();
    if (!source) return;
    // Playing the same clip twice keeps the music from before the first.
    if (clip != source->clip()) prevClip = source->clip();
    source->SetClip(clip);
    source->Play();
    source->SetLoop(false);
    CancelInvoke();
    if (restoreAfterPlay) Invoke("Restore", clip ? clip->Length() : 0.f, [this] { Restore(); });
}

void BGMController::PlayClip(const AssetHandle<AudioClip>& clip, bool restoreAfterPlay)
{
    PlayClip(clip.asset, restoreAfterPlay);
}

void BGMController::Restore()
{
    AudioSource* source = Source();
    if (!source) return;
    source->SetClip(prevClip);
    source->SetLoop(true);
    source->Play();
    prevClip = nullptr;
}

} // namespace QV
