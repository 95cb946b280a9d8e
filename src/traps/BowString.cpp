#include "traps/BowString.hpp"

#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "traps/ArrowController.hpp"
#include "traps/ScreenEdges.hpp"

namespace QV::BowString {

namespace {
constexpr const char* kArrowTemplate = "Arrow";
// Units above the player's feet: at its feet the arrow would start inside
// the ground and lose its collider at once.
constexpr float kDrawHeight = 0.3f;
} // namespace

ArrowController* Loose(Player& player, Vector3 at)
{
    if (player.arrows() <= 0) return nullptr;
    player.SetArrows(player.arrows() - 1);
    SceneObject* arrow = player.engine().Instantiate(kArrowTemplate, at + Vector3(0, kDrawHeight, 0));
    if (!arrow) return nullptr;
    // The arrow starts inside the archer: it must not count that as its first touch.
    if (auto* own = arrow->GetComponent<Collider>())
        for (Collider* c : player.gameObject().GetComponents<Collider>()) Physics::IgnoreCollision(*own, *c);
    ScreenEdges::LetThrough(*arrow);
    return arrow->GetComponent<ArrowController>();
}

Player* FindPlayer(SceneObject& bow)
{
    SceneObject* obj = bow.engine().Find("Player");
    return obj ? obj->GetComponent<Player>() : nullptr;
}

} // namespace QV::BowString
