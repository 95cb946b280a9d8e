#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

namespace QV {

class Player;

// The bow: the Shoot key (or the HUD's shoot button, message "DoShootArrow")
// spends one of the player's arrows and looses it just ahead of the player.
// Its `entities` are hidden from the start.
class ShootArrow final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(ShootArrow)
public:
    int arrowNumber = 0; // shown in the log only
    std::vector<Ref<SceneObject>> entities;
    Ref<Player> player;

    static constexpr float kAhead = 0.3f; // units toward +x from the player

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;
    bool OnUIMessage(const std::string& name, const std::string& argument) override;

    void DoShootArrow();
};

} // namespace QV
