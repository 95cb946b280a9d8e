#include "motion/InputManager.hpp"

#include "platform/core/Log.hpp"

namespace QV {

void InputManager::ButtonPressed(const std::string& message) { Log::Info(message); }

} // namespace QV
