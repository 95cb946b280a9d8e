#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

namespace QV {

// Target of on-screen buttons wired by name; it only logs what was pressed:
//     { "type": "UIButton", "target": "@input", "message": "ButtonPressed", "argument": "Jump" }
class InputManager final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(InputManager)
public:
    void ButtonPressed(const std::string& message);

    // "ButtonPressed" with the button's argument as the message.
    bool OnUIMessage(const std::string& name, const std::string& argument) override;
};

} // namespace QV
