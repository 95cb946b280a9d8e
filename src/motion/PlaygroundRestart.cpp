/*
 * Reloads a scene on the confirm key or once the player has been dead long enough; Start finds the
 * player, and Update leads to Restart at most once.
 */
#include "motion/PlaygroundRestart.hpp"

#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"

namespace QV {

void PlaygroundRestart::Fields(FieldVisitor& v)
{
    v("player", player);
    v("scene", scene);
    v("restartDelay", restartDelay);
}

void PlaygroundRestart::Start()
{
    if (!player) player = engine().FindObjectOfType<Player>();
    if (!player) Log::Warning("PlaygroundRestart on '" + gameObject().name + "': no player to watch; Enter still restarts");
}

void PlaygroundRestart::Update()
{
    if (restarting_) return;
    if (Input::GetKeyDown(Key::Confirm)) {
        Restart();
        return;
    }
    // Without a player only the key restarts.
    if (!player || !player->isDead) return;
    deadFor_ += Time::deltaTime();
    if (deadFor_ >= restartDelay) Restart();
}

void PlaygroundRestart::Restart()
{
    // Set before the load, so updates that still run until the scene changes do not request it
    // again.
    restarting_ = true;
    engine().LoadScene(scene.empty() ? engine().sceneName() : scene);
}

} // namespace QV
