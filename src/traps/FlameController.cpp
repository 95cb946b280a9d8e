/*
 * Kills the player whose collider enters the trigger; anything without the player tag or a Player
 * component is ignored.
 */
#include "traps/FlameController.hpp"

#include "motion/Player.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/physics/Collider.hpp"

namespace QV {

void FlameController::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject().CompareTag(Tags::Player)) return;
    if (Player* player = other.gameObject().GetComponent<Player>()) player->Die();
}

} // namespace QV
