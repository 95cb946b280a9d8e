/*
 * Looses arrows marked to cut ropes, from a key press or a UI message, both by way of
 * DoShootArrow.
 */
#include "traps/ShootArrow2.hpp"

#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "traps/ArrowController.hpp"
#include "traps/BowString.hpp"

namespace QV {

void ShootArrow2::Fields(FieldVisitor& v) { v("player", player); }

void ShootArrow2::Start()
{
    if (!player) player = BowString::FindPlayer(gameObject());
}

void ShootArrow2::Update()
{
    if (Input::GetKeyDown(Key::Shoot)) DoShootArrow();
}

bool ShootArrow2::OnUIMessage(const std::string& name, [[maybe_unused]] const std::string& argument)
{
    if (name != "DoShootArrow") return false;
    DoShootArrow();
    return true;
}

void ShootArrow2::DoShootArrow()
{
    if (!player) return;
    // From the scene's player object, as the level placed it.
    SceneObject* playerObject = player->engine().Find("Player");
    // The object named "Player" gives the position; if none is found, the object that holds the
    // Player component does.
    const Vector3 at = (playerObject ? *playerObject : player->gameObject()).transform().position();
    // Loose can return null, so the mark is set only on an arrow that was really made.
    if (ArrowController* arrow = BowString::Loose(*player, at)) arrow->cutRope = true;
}

} // namespace QV
