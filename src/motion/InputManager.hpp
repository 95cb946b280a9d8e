#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"

namespace QV {

// Target of on-screen buttons wired by name; it only logs what was pressed.
class InputManager final : public Behaviour {
    SNW_COMPONENT(InputManager)
public:
    void ButtonPressed(const std::string& message);
};

} // namespace QV
