/*
 * Lets a floating coin be taken once: the pre-step hook rings, adds the value to the game state if
 * there is one, and destroys the object.
 */
#include "objects/FloatingCointController.hpp"

#include "audio/SFXPlayer.hpp"
#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"

namespace QV {

void FloatingCointController::Fields(FieldVisitor& v)
{
    v("coinCollectSFX", coinCollectSFX);
    v("coinValue", coinValue);
}

bool FloatingCointController::CollisionWithPlayerPreStep(Player&)
{
    // Several rays meet it in one move; it rings once.
    if (gameObject().IsDestroying()) return false;
    SFXPlayer::Play(coinCollectSFX, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    // A value of 0 or less adds nothing, yet the coin still rings and vanishes.
    if (GameState* state = GameState::instance; state && coinValue > 0) state->AddCoins(coinValue);
    engine().Destroy(gameObject());
    return false;
}

} // namespace QV
