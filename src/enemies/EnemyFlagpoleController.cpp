/*
 * Keeps a walker inert until its trigger meets the player, then moves it under gravity.
 * OnTriggerEnter sets active, Update hands the frame's step to Controller2D, and the hits of that
 * move come back through OnControllerCollision, which sets the direction the next frame uses.
 */
#include "enemies/EnemyFlagpoleController.hpp"

#include "motion/Controller2D.hpp"
#include "motion/Player.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"

namespace QV {

void EnemyFlagpoleController::Fields(FieldVisitor& v)
{
    v("speed", speed);
    v("gravity", gravity);
    v("active", active);
    v("direction", direction);
    v("velocity", velocity);
}

void EnemyFlagpoleController::Start()
{
    controller = Controller2D::ReportTo(*this, [this](const RaycastHit& hit) { OnControllerCollision(hit); });
}

void EnemyFlagpoleController::Update()
{
    if (!active || !controller) return;
    const float dt = Time::deltaTime();
    velocity.x = speed * static_cast<float>(direction);
    velocity.y += gravity * dt;
    // The contact dates from the previous move. Without this reset gravity would pile up while
    // standing: -15 units/s² adds -0.3 units/s in a 0.02 s frame.
    if (controller->collisions.below) velocity.y = 0;
    controller->Move(Vector3(velocity.x * dt, velocity.y * dt, 0), {0, 0}, false);
}

void EnemyFlagpoleController::OnControllerCollision(const RaycastHit& hit)
{
    if (!hit.collider || !hit.collider->gameObject().CompareTag(Tags::Block) || hit.normal.x == 0) return;
    // Several rays of one move can meet the same block: turn once, away from it.
    const int away = hit.normal.x > 0 ? 1 : -1;
    // With direction -1 and a normal of +1, the first ray turns it to 1; a second ray finds it
    // equal to away and changes nothing.
    if (direction != away) direction = -direction;
}

void EnemyFlagpoleController::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject().CompareTag(Tags::Player)) return;
    Player* player = other.gameObject().GetComponent<Player>();
    active = true;
    if (player) player->Die();
}

} // namespace QV
