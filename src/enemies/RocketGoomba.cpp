/*
 * Flies by plain translation with no controller, so nothing in its path stops it. The player's
 * rays report a landing to CollisionWithPlayer, and the trigger reports other contact to
 * OnTriggerEnter.
 */
#include "enemies/RocketGoomba.hpp"

#include "audio/SFXPlayer.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace QV {

void RocketGoomba::Fields(FieldVisitor& v)
{
    v("speed", speed);
    v("deathSound", deathSound);
}

void RocketGoomba::Update() { transform().Translate(Vector3(speed * Time::deltaTime(), 0, 0)); }

void RocketGoomba::CollisionWithPlayer(Player& player, const RaycastHit& hit)
{
    // Side and underside hits are left to the trigger. The destroying test makes a second ray of
    // the same landing count for nothing.
    if (hit.normal.y <= 0 || gameObject().IsDestroying()) return;
    player.SetVerticalVelocity(kStompBounce);
    player.notGroundedThisFrame = true;
    player.bounceOfEnemy = true;
    SFXPlayer::Play(deathSound, 1, -1);
    engine().Destroy(gameObject());
}

void RocketGoomba::OnTriggerEnter(Collider& other)
{
    // A stomped beetle can still touch the player before it is gone; it must not kill then.
    if (gameObject().IsDestroying() || !other.gameObject().CompareTag(Tags::Player)) return;
    if (Player* player = other.gameObject().GetComponent<Player>()) player->Die();
}

} // namespace QV
