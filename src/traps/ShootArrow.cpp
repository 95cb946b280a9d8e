/*
 * Looses an arrow on a key press or a UI message; both routes meet in DoShootArrow, which checks
 * the player and the arrow count.
 */
#include "traps/ShootArrow.hpp"

#include "motion/Player.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "traps/BowString.hpp"

namespace QV {

void ShootArrow::Fields(FieldVisitor& v)
{
    v("arrowNumber", arrowNumber);
    v("entities", entities);
    v("player", player);
}

void ShootArrow::OnCreate()
{
    for (auto& entity : entities)
        if (entity) entity->SetActive(false);
}

void ShootArrow::Start()
{
    Log::Info("Alive!");
    // A player set through the fields is kept; the search only fills an empty reference.
    if (!player) player = BowString::FindPlayer(gameObject());
}

void ShootArrow::Update()
{
    if (Input::GetKeyDown(Key::Shoot)) DoShootArrow();
}

bool ShootArrow::OnUIMessage(const std::string& name, [[maybe_unused]] const std::string& argument)
{
    // False tells the caller that the message was not handled here.
    if (name != "DoShootArrow") return false;
    DoShootArrow();
    return true;
}

void ShootArrow::DoShootArrow()
{
    // With no player or no arrows left, nothing is logged or loosed.
    if (!player || player->arrows() <= 0) return;
    const Vector3 at = player->transform().position() + Vector3(kAhead, 0, 0);
    Log::Info("Arrow " + std::to_string(arrowNumber));
    BowString::Loose(*player, at);
}

} // namespace QV
