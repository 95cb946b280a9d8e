/*
 * Moves a debris piece by hand each frame and retires it once it drops below kReturnBelowY, to the
 * pool if one exists and otherwise by switching it off.
 */
#include "objects/BrickPartController.hpp"

#include "objects/BrickPartPool.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void BrickPartController::Fields(FieldVisitor& v)
{
    v("tileset1", tileset1);
    v("tileset2", tileset2);
    v("tileset3", tileset3);
    v("tileset", tileset_);
    v("gravity", gravity);
    v("velocity", velocity);
}

void BrickPartController::Update()
{
    const float dt = Time::deltaTime();
    // Speed changes before the move: at 5 units/s up and a 0.02 s frame it becomes 4.7, a rise of
    // 0.094 units.
    velocity.y += gravity * dt;
    transform().Translate(Vector3(velocity.x * dt, velocity.y * dt, 0));
    if (transform().position().y >= kReturnBelowY) return;
    if (BrickPartPool::instance) BrickPartPool::instance->ReturnInstance(gameObject());
    else gameObject().SetActive(false);
}

void BrickPartController::SetTileset(int value)
{
    tileset_ = value;
    if (auto* r = gameObject().GetComponent<SpriteRenderer>())
        r->sprite = value == 1 ? tileset1 : (value == 2 ? tileset2 : tileset3);
}

} // namespace QV
