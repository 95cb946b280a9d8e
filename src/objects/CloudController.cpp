/*
 * Kills the player who touches the cloud and then swaps the drawn sprite to the angry one.
 */
#include "objects/CloudController.hpp"

#include "import/Record.hpp"
#include "motion/Player.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void CloudController::Fields(FieldVisitor& v)
{
    v("normal", normal);
    v("active", active);
}

void CloudController::CollisionWithPlayer(Player& player, const RaycastHit&)
{
    player.Die();
    // A cloud without a renderer still kills; only the change of look is skipped.
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sprite = active;
}

bool CloudController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    return r.Place(transform());
}

} // namespace QV
