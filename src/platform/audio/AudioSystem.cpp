/*
 * Opens the device with the engine and advances it at each frame's end by unscaled time, so slowed
 * game time doesn't slow sound.
 */
#include "platform/audio/AudioSystem.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

AudioSystem::AudioSystem(bool silent) { device_.Open(silent); }

AudioSystem* AudioSystem::Current()
{
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::EndFrame() { device_.Advance(Time::unscaledDeltaTime()); }
