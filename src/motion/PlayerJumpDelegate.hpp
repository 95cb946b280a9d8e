#pragma once
#include "platform/core/Event.hpp"

namespace QV {

class Player;

// Handlers run when the player jumps; added with an owner, they drop out when
// that owner is destroyed.
using PlayerJumpDelegate = Event<Player&>;

} // namespace QV
