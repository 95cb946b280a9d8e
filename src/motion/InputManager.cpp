/*
 * Logs the argument of a UI message named ButtonPressed; for another name it does nothing and
 * returns false.
 */
#include "motion/InputManager.hpp"

#include "platform/core/Log.hpp"

namespace QV {

void InputManager::ButtonPressed(const std::string& message) { Log::Info(message); }

bool InputManager::OnUIMessage(const std::string& name, const std::string& argument)
{
    if (name != "ButtonPressed") return false;
    ButtonPressed(argument);
    return true;
}

} // namespace QV
