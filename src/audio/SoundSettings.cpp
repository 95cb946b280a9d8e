#include "audio/SoundSettings.hpp"

#include "game/GameState.hpp"
#include "platform/core/Time.hpp"

namespace QV {

bool SoundSettings::SoundOn()
{
    // A fast-forward runs a dozen frames a picture: their sounds would be a rattle.
    if (Time::fastForward()) return false;
    return !GameState::instance || GameState::instance->gameData.SFX;
}

bool SoundSettings::AdIsShowing() { return GameState::instance && GameState::instance->ads.adIsShowing; }

} // namespace QV
