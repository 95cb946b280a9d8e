#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

namespace QV {

class Player;

// The bow whose arrows cut ropes: like ShootArrow, but the arrow leaves from
// the player itself and every one may cut the rope it meets.
class ShootArrow2 final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(ShootArrow2)
public:
    Ref<Player> player;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    bool OnUIMessage(const std::string& name, const std::string& argument) override;

    void DoShootArrow();
};

} // namespace QV
