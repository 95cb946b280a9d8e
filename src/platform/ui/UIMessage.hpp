#pragma once
#include <string>

#include "platform/core/Ref.hpp"

class SceneObject;

// The binding a scene sets on a button: which object gets which message.
struct UIMessage {
    // Sends `name` with `argument` to the active receivers on `target`. A
    // binding without a target does nothing; a message no receiver knows is
    // logged with the sender's name.
    static void Send(const Ref<SceneObject>& target, const std::string& name, const std::string& argument,
                     const SceneObject& sender);
};
