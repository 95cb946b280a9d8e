#include "objects/FloatingCointController.hpp"

#include "audio/SFXPlayer.hpp"
#include "platform/core/Engine.hpp"

namespace QV {

void FloatingCointController::Fields(FieldVisitor& v) { v("coinCollectSFX", coinCollectSFX); }

bool FloatingCointController::CollisionWithPlayerPreStep(Player&)
{
    // Several rays meet it in one move; it rings once.
    if (gameObject().IsDestroying()) return false;
    SFXPlayer::Play(coinCollectSFX, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    engine().Destroy(gameObject());
    return false;
}

} // namespace QV
