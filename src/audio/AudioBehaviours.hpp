#pragma once

namespace QV {
// Registers SFXPlayer, SFXPlayerPool, BGMController and PlayerSounds for scene files.
void RegisterAudioBehaviours();
} // namespace QV
