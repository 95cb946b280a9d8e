/*
 * Slides a loose arrow along and hands it to the player on contact. Start() looks up the
 * Controller2D that Update() needs, and without one even a Dynamic arrow stays put.
 * OnTriggerEnter() works for both kinds and ends the arrow's life.
 */
#include "objects/CollectibleArrowController.hpp"

#include <algorithm>

#include "audio/SFXPlayer.hpp"
#include "import/Record.hpp"
#include "motion/Controller2D.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"

namespace QV {

void CollectibleArrowController::Fields(FieldVisitor& v)
{
    v("gravity", gravity);
    v("speed", speed);
    v("collisionType", collisionType);
    v("velocity", velocity);
    // "type" names the component in scene files, so this field goes by another key.
    v("arrowType", type);
    v("amount", amount);
    v("collectSound", collectSound);
    v("speedLerp", speedLerp);
}

void CollectibleArrowController::Start()
{
    controller = gameObject().GetComponent<Controller2D>();
    // The run-up starts from zero whatever Fields() loaded; velocity is left alone, so an earlier
    // JumpOutOfBox() push survives.
    speedLerp = 0;
}

void CollectibleArrowController::Update()
{
    if (type != ArrowType::Dynamic || !controller) return;
    const float dt = Time::deltaTime();
    // speedLerp grows past 1, so the clamp holds the top speed; 0.25 s after a start it is about
    // 0.5, giving 2.5 of 5 units/s.
    velocity.x = speed * std::clamp(speedLerp, 0.f, 1.f);
    velocity.y += gravity * dt;
    controller->Move(Vector3(velocity.x * dt, velocity.y * dt, 0), Vector2{}, false);
    // Otherwise gravity would pile up on the ground and the arrow would plunge at the next edge.
    if (controller->collisions.below) velocity.y = 0;
    if (controller->collisions.left || controller->collisions.right) {
        velocity.x = 0;
        speedLerp = 0;
    }
    speedLerp += kRampRate * dt;
}

void CollectibleArrowController::OnTriggerEnter(Collider& other)
{
    if (gameObject().IsDestroying() || !other.gameObject().CompareTag(Tags::Player)) return;
    Player* player = other.gameObject().GetComponent<Player>();
    if (!player) return;
    player->CollectedArrow(*this);
    SFXPlayer::Play(collectSound, 1, -1);
    engine().Destroy(gameObject());
}

bool CollectibleArrowController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    return r.Place(transform());
}

} // namespace QV
