/*
 * Hands the audio component types to ComponentRegistry; a new audio behaviour that scene files
 * should be able to name needs its own line here.
 */
#include "audio/AudioBehaviours.hpp"

#include "audio/BGMController.hpp"
#include "audio/PlayerSounds.hpp"
#include "audio/SFXPlayer.hpp"
#include "audio/SFXPlayerPool.hpp"
#include "platform/core/ComponentRegistry.hpp"

namespace QV {
void RegisterAudioBehaviours()
{
    ComponentRegistry::Register<SFXPlayer>();
    ComponentRegistry::Register<SFXPlayerPool>();
    ComponentRegistry::Register<BGMController>();
    ComponentRegistry::Register<PlayerSounds>();
}
} // namespace QV
