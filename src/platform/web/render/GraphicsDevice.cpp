#include "platform/render/GraphicsDevice.hpp"

#include <emscripten.h>

// Asked of a canvas of its own: a context taken on the game's canvas would stay.
bool GraphicsDevice::MightAccelerate()
{
    return EM_ASM_INT({ return document.createElement("canvas").getContext("webgl") ? 1 : 0; }) != 0;
}
