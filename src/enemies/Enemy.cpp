/*
 * Fallbacks for enemies that override neither method: a player's touch has no effect, and Kill
 * only logs.
 */
#include "enemies/Enemy.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void Enemy::CollisionWithPlayer(Player&, const RaycastHit&) {}

void Enemy::Kill()
{
    Log::Error(std::string("Kill() is not implemented for ") + TypeName() + " on \"" + gameObject().name + "\"");
}

} // namespace QV
