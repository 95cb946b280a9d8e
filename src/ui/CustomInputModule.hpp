#pragma once
#include "platform/ui/UIInputModule.hpp"

namespace QV {

// The HUD scene's input module: the toolkit's own, unchanged.
class CustomInputModule final : public UIInputModule {
    SNW_COMPONENT(CustomInputModule)
};

} // namespace QV
