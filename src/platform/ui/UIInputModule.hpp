#pragma once
#include "platform/core/Component.hpp"

// The input module of a scene's event system, kept so scenes can name one.
// Pointer and key routing itself is the UISystem's work and runs with or
// without this component; it has no settings.
class UIInputModule : public Component {
    SNW_COMPONENT(UIInputModule)
};
