// What the page's scripts may ask the running game (the browser test reads
// the player's position this way): the --dump JSON of the current scene.
#include <emscripten.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneDumper.hpp"

extern "C" EMSCRIPTEN_KEEPALIVE const char* snarewood_dump()
{
    static std::string text;
    text = Engine::HasCurrent() ? SceneDumper::Dump(Engine::Current()) : "null";
    return text.c_str();
}
