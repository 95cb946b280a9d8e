/*
 * Polls two keys each frame and plays a sound for each, with a coroutine as the timer that blocks
 * a restart. The sequence handle doubles as the busy flag: Trigger stores it and PlayOnce resets
 * it after the clip's length.
 */
#include "audio/PlayerSounds.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"

void PlayerSounds::Fields(FieldVisitor& v)
{
    v("positiveSound", positiveSound);
    v("negativeSound", negativeSound);
}

void PlayerSounds::Update()
{
    Trigger(kPositiveKey, positiveSound, "PlayPositive", positiveSequence_);
    Trigger(kNegativeKey, negativeSound, "PlayNegative", negativeSequence_);
}

void PlayerSounds::OnDisable()
{
    // Deactivation ends the sequences before they could clear their handles.
    positiveSequence_ = kIdle;
    negativeSequence_ = kIdle;
}

void PlayerSounds::Trigger(Key key, const Ref<AudioSource>& source, const char* sequenceName, int& handle)
{
    if (!Input::GetKeyDown(key) || handle != kIdle || !source) return;
    handle = StartSequence(sequenceName, PlayOnce(source, handle));
}

// The source is taken by value because the coroutine outlives Trigger's call; handle refers to a
// member, which has to outlive the sequence.
Sequence PlayerSounds::PlayOnce(Ref<AudioSource> source, int& handle)
{
    source->Play();
    const float length = source->clip() ? source->clip()->Length() : 0.f;
    co_await Wait(length); // always suspends, so StartSequence has stored the handle
    handle = kIdle;
}
