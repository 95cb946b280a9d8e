#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace QV {

class Player;

// Starts a test ground with no HUD over again: at once on Enter, and on its own a
// short pause after the player dies, so the player can be tried again and again.
class PlaygroundRestart final : public Behaviour {
    SNW_COMPONENT(PlaygroundRestart)
public:
    Ref<Player> player;       // found in the scene when unset
    std::string scene;        // the scene to load; empty: the one running
    float restartDelay = 1.5f; // s of game time from the death to the restart

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void Restart();

    float deadFor_ = 0; // s the player has been dead
    bool restarting_ = false;
};

} // namespace QV
