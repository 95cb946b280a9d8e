#include "objects/CoinController.hpp"

#include <algorithm>

#include "audio/SFXPlayer.hpp"
#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace QV {

void CoinController::Fields(FieldVisitor& v)
{
    v("coinSound", coinSound);
    v("popHeight", popHeight);
    v("popTime", popTime);
}

void CoinController::Start()
{
    SFXPlayer::Play(coinSound, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    if (GameState* state = GameState::instance) state->AddCoins(1);
    StartSequence("PopOut", PopOut());
}

Sequence CoinController::PopOut()
{
    // The picture (the first child) flies; the coin object stays where the box put it.
    Transform* picture = transform().children().empty() ? nullptr : transform().children().front();
    float elapsed = 0;
    while (elapsed < popTime) {
        elapsed += Time::deltaTime();
        const float f = std::clamp(elapsed / popTime, 0.f, 1.f);
        if (picture) picture->SetLocalPosition({0, popHeight * 4 * f * (1 - f), 0}); // a parabola up and back
        co_await NextFrame();
    }
    OutOfBoxAnimationDone();
}

void CoinController::OutOfBoxAnimationDone() { engine().Destroy(gameObject()); }

} // namespace QV
