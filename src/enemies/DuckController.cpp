/*
 * Plays one sound from Start, at full volume and uncapped, and needs no Update.
 */
#include "enemies/DuckController.hpp"

#include "audio/SFXPlayer.hpp"

namespace QV {

void DuckController::Fields(FieldVisitor& v) { v("duckSound", duckSound); }

void DuckController::Start() { SFXPlayer::Play(duckSound, SFXPlayer::kFullVolume, SFXPlayer::kNoCap); }

} // namespace QV
