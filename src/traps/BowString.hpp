#pragma once
#include "platform/core/Vector3.hpp"

class SceneObject;

namespace QV {

class ArrowController;
class Player;

// What both bows do to loose one arrow.
namespace BowString {

// The player's arrows less one and a new "Arrow" at `at`, or nothing and
// null when the player has none.
ArrowController* Loose(Player& player, Vector3 at);
// The player object of the scene: the bow's own reference, else "Player".
Player* FindPlayer(SceneObject& bow);

} // namespace BowString
} // namespace QV
