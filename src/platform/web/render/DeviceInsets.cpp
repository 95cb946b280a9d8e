#include "platform/render/DeviceInsets.hpp"

#include <emscripten.h>

// The page measures env(safe-area-inset-*) into Module.snarewoodInsets (CSS
// pixels); the canvas has devicePixelRatio output pixels to each.
DeviceInsets::Edges DeviceInsets::Current()
{
    auto edge = [](int index) {
        return EM_ASM_INT({
            const insets = Module.snarewoodInsets;
            return insets ? Math.round(insets[$0] * (window.devicePixelRatio || 1)) : 0;
        }, index);
    };
    return {edge(0), edge(1), edge(2), edge(3)};
}
