/*
 * Guesses from an environment variable and Linux device nodes whether acceleration is worth
 * trying; no device is opened, so true is only a hint.
 */
#include "platform/render/GraphicsDevice.hpp"

#include <SDL.h>

#include <cstring>
#include <filesystem>

bool GraphicsDevice::MightAccelerate()
{
    const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::strcmp(forced, "0") != 0) return false;
    std::error_code ec;
    for (const char* device : {"/dev/dri", "/dev/nvidiactl"})
        if (std::filesystem::exists(device, ec)) return true;
    return false;
}
