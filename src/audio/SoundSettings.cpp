#include "audio/SoundSettings.hpp"

#include "game/GameState.hpp"

namespace QV {

bool SoundSettings::SoundOn() { return !GameState::instance || GameState::instance->gameData.SFX; }

bool SoundSettings::AdIsShowing() { return GameState::instance && GameState::instance->ads.adIsShowing; }

} // namespace QV
